// The register-spreadsheet conversion on arbitrary cells: lines are rows, tabs part the
// columns. Whatever the cells hold, only report files land in plain month folders of
// the store, and what is written reads back as report files of the spreadsheet models.
#include "import/XlsCardImport.h"

#include "FuzzSupport.h"

#include "program/StoreFolders.h"
#include "reports/MonthWorkbook.h"
#include "xls/Workbook.h"

using namespace zolen;
using namespace zolen::fuzz;

namespace {

// Every converted file read as the workbook page reads a month.
void readConverted(const QString &store)
{
    // Built once: a table's sorted lists cost a collator each.
    static ReportTables tables;
    tables.clearTables();
    ReportFile file;
    for (const QString &name : filesBelow(store)) {
        if (name.startsWith(QStringLiteral("xls/")))
            continue;
        file.load(store + name, 5);
        if (ReportTable *table = tables.tableOf(file.reportNumber)) {
            try {
                table->readFile(file, false);
            } catch (const Error &) {
                // A label or value that is no number stops the month with a message.
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzHome();
    FuzzInput input(data, size);
    const quint8 flags = input.byte();
    const bool includeXReports = flags & 1;
    Workbook book;
    WorkbookSheet &sheet = appendSheet(book, QStringLiteral("XZ"));
    // Mostly a good date in A1, so that the rows are reached.
    int row = 0;
    if (flags & 2)
        setCellRecord(sheet, 0, row++, {QStringLiteral("RAPPORT 01/03/2015 12:00"), {}});
    while (!input.atEnd() && row < 200) {
        const QList<QByteArray> cells = input.takeUntil('\n').split('\t');
        for (int column = 0; column < cells.size() && column < 4; ++column)
            if (!cells[column].isEmpty())
                setCellRecord(sheet, column, row, {QString::fromUtf8(cells[column]), {}});
        ++row;
    }
    try {
        convertXlsSheet(sheet, QStringLiteral("XZ0001.XLS"), includeXReports);
    } catch (const Error &) {
        // A bad date in A1 or a header code that is no number: reported by the caller.
    }
    const QString store = storeRootFolder();
    readConverted(store);
    requireOnlyConvertedReports(store, QStringLiteral("XZ0001"));
    return 0;
}
