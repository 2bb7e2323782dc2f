// The .xls writer on a heavy month: the ARTICLES EAN sheet of 20,000 items and the
// ARTICLES PLU sheet of 5,000, each with an amount and a count block over 31 days, as the
// report tables fill them (general float texts, a French locale).
#include "xls/XlsWriter.h"

#include "text/TextHelpers.h"
#include "xls/Workbook.h"

#include <QBuffer>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace zolen;

namespace {

constexpr int days = 31;

void fillSheet(Workbook &book, const QString &caption, int items)
{
    WorkbookSheet &sheet = appendSheet(book, caption);
    reserveCells(sheet, days + 4, 2 * items + 8);
    setCellRecord(sheet, 0, 0, CellRecord{caption, CellStyle()});
    for (int block = 0; block < 2; ++block) {
        const int header = block == 0 ? 3 : items + 6;
        setCellRecord(sheet, 0, header - 1, CellRecord{block == 0 ? QStringLiteral("Euro") : QStringLiteral("Quantité/No"), {}});
        setCellRecord(sheet, 1, header, CellRecord{QStringLiteral("DESIGNATION"), {}});
        setCellRecord(sheet, 2, header, CellRecord{QStringLiteral("TOTAL"), {}});
        for (int day = 0; day < days; ++day)
            setCellRecord(sheet, day + 3, header, CellRecord{dateToShortText(41517 + day), {}});
        for (int item = 0; item < items; ++item) {
            const int row = header + 1 + item;
            setCellRecord(sheet, 0, row, CellRecord{QString::number(5400000000000LL + item), {}});
            setCellRecord(sheet, 1, row, CellRecord{QStringLiteral("Article été n°%1").arg(item), {}});
            double total = 0;
            for (int day = 0; day < days; ++day) {
                const double value = block == 0 ? ((item * 7 + day) % 997) * 0.35 : (item + day) % 13;
                total += value;
                setCellRecord(sheet, day + 3, row, CellRecord{generalFloatText(value), {}});
            }
            setCellRecord(sheet, 2, row, CellRecord{generalFloatText(total), {}});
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
    for (int i = 0; i < sheetCountOf(book); ++i)
        cells += sheetAt(book, i).cellCount();
    return cells;
}

// Filling the book (the cell texts are made beforehand by the tables, here on the way).
void fillHeavyMonth(benchmark::State &state)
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
BENCHMARK(fillHeavyMonth)->Unit(benchmark::kMillisecond);

// Writing the filled book, in memory and to a file.
void saveHeavyMonth(benchmark::State &state)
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
            writeWorkbook(book, device);
            bytes = device.size();
        } else {
            const QString path = folder.filePath(QStringLiteral("month.xls"));
            saveWorkbook(book, path);
            bytes = QFileInfo(path).size();
        }
    }
    state.SetItemsProcessed(state.iterations() * cellsOf(book));
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(saveHeavyMonth)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
