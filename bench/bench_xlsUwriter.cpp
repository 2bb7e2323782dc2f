// The .xls writer on a heavy month: the ARTICLES EAN sheet of 20,000 items and the
// ARTICLES PLU sheet of 5,000, each with an amount and a count block over 31 days, as the
// report tables fill them (general float texts, a French locale).
#include "common/utiUStrings.h"
#include "reports/xlsUwriter.h"
#include "reports/zolUworkbook.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

namespace {

constexpr int Days = 31;

void fillSheet(Workbook &book, const QString &caption, int items)
{
    WorkbookSheet &sheet = BookAddSheet(book, caption);
    ReserveCells(sheet, Days + 4, 2 * items + 8);
    SetCellRecord(sheet, 0, 0, CellRecord{caption, CellStyle()});
    for (int block = 0; block < 2; ++block) {
        const int header = block == 0 ? 3 : items + 6;
        SetCellRecord(sheet, 0, header - 1, CellRecord{block == 0 ? QStringLiteral("Euro") : QStringLiteral("Quantité/No"), {}});
        SetCellRecord(sheet, 1, header, CellRecord{QStringLiteral("DESIGNATION"), {}});
        SetCellRecord(sheet, 2, header, CellRecord{QStringLiteral("TOTAL"), {}});
        for (int day = 0; day < Days; ++day)
            SetCellRecord(sheet, day + 3, header, CellRecord{DateToShortText(41517 + day), {}});
        for (int item = 0; item < items; ++item) {
            const int row = header + 1 + item;
            SetCellRecord(sheet, 0, row, CellRecord{QString::number(5400000000000LL + item), {}});
            SetCellRecord(sheet, 1, row, CellRecord{QStringLiteral("Article été n°%1").arg(item), {}});
            double total = 0;
            for (int day = 0; day < Days; ++day) {
                const double value = block == 0 ? ((item * 7 + day) % 997) * 0.35 : (item + day) % 13;
                total += value;
                SetCellRecord(sheet, day + 3, row, CellRecord{GeneralFloatText(value), {}});
            }
            SetCellRecord(sheet, 2, row, CellRecord{GeneralFloatText(total), {}});
        }
    }
}

void fillMonth(Workbook &book)
{
    fillSheet(book, QStringLiteral("ARTICLES PLU"), 5000);
    fillSheet(book, QStringLiteral("ARTICLES EAN"), 20000);
}

qsizetype cellsOf(const Workbook &book)
{
    qsizetype cells = 0;
    for (int i = 0; i < BookPageCount(book); ++i)
        cells += BookSheet(book, i).cellCount();
    return cells;
}

// Filling the book (the cell texts are made beforehand by the tables, here on the way).
void FillMonth(benchmark::State &state)
{
    QLocale::setDefault(QLocale(QStringLiteral("fr_BE")));
    qsizetype cells = 0;
    for (auto _ : state) {
        Workbook book;
        fillMonth(book);
        cells = cellsOf(book);
    }
    state.SetItemsProcessed(state.iterations() * cells);
}
BENCHMARK(FillMonth)->Unit(benchmark::kMillisecond);

// Writing the filled book, in memory and to a file.
void SaveMonth(benchmark::State &state)
{
    QLocale::setDefault(QLocale(QStringLiteral("fr_BE")));
    Workbook book;
    fillMonth(book);
    QTemporaryDir folder;
    qint64 bytes = 0;
    for (auto _ : state) {
        if (state.range(0) == 0) {
            QBuffer device;
            device.open(QIODevice::WriteOnly);
            WriteXlsWorkbook(book, device);
            bytes = device.size();
        } else {
            const QString path = folder.filePath(QStringLiteral("month.xls"));
            BookSaveToFile(book, path);
            bytes = QFileInfo(path).size();
        }
    }
    state.SetItemsProcessed(state.iterations() * cellsOf(book));
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(SaveMonth)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
