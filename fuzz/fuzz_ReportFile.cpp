// The report reader on any bytes, for every register model: the header is taken or
// refused, and a file that names a report table is read into it and written as a sheet.
#include "FuzzSupport.h"

#include "program/RunSettings.h"
#include "reports/MonthWorkbook.h"

using namespace zolen;
using namespace zolen::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = fuzzHome() + QStringLiteral("/Z001_01.CSV");
    FuzzInput input(data, size);
    RunSettings settings;
    settings.model = 1 + input.choice(7);
    writeBytes(path, input.rest());
    ReportFile file;
    file.load(path, settings.model);
    require(file.reportNumber >= 0, "report numbers are never negative");
    // Built once: a table's sorted lists cost a collator each.
    static ReportTables tables;
    tables.clearTables();
    if (ReportTable *table = tables.tableOf(file.reportNumber)) {
        try {
            table->readFile(file, settings.options.allLines);
            Workbook book;
            writeSheets(tables, book, settings);
        } catch (const Error &) {
            // A bad data line stops the month with a message: what the program does.
        }
    }
    return 0;
}
