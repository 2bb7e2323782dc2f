// Arbitrary bytes loaded as a register's .xls workbook through FreeXL and converted as an
// import does it: the conversion reports what it cannot read and never raises, and only
// report files land in plain month folders of the store.
#include "FuzzSupport.h"

#include "import/XlsCardImport.h"
#include "program/StoreFolders.h"
#include "text/Error.h"
#include "xls/Workbook.h"

using namespace zolen;
using namespace zolen::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzHome();
    FuzzInput input(data, size);
    const bool includeXReports = input.byte() & 1;
    const QString path = storeXlsFolder() + QStringLiteral("XZ0001.XLS");
    writeBytes(path, input.rest());
    convertXlsFile(path, includeXReports);

    // A book that loads holds only positions a sheet can hold.
    Workbook book;
    try {
        loadWorkbook(book, path);
        for (int i = 0; i < sheetCountOf(book); ++i) {
            const WorkbookSheet &sheet = sheetAt(book, i);
            require(sheet.columnCount() <= WorkbookSheet::maxColumns && sheet.rowCount() <= WorkbookSheet::maxRows,
                    "loaded cells within the sheet");
        }
    } catch (const Error &) {
        // Not a workbook FreeXL can read: a clear message, the book left as it was.
        require(sheetCountOf(book) == 0, "a failed load leaves the book as it was");
    }
    requireOnlyConvertedReports(storeRootFolder(), QStringLiteral("XZ0001"));
    return 0;
}
