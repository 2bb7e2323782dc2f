#include "XlsReader.h"

#include "text/TextHelpers.h"
#include "text/Translate.h"
#include "SheetStream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <freexl.h>

namespace zolen {

namespace {

// Closes the FreeXL handle on every path; texts it returned die with it.
class FreeXlFile {
public:
    explicit FreeXlFile(const QString &path)
    {
        status = freexl_open(QFile::encodeName(path).constData(), &handle);
    }
    ~FreeXlFile()
    {
        if (handle)
            freexl_close(handle);
    }
    FreeXlFile(const FreeXlFile &) = delete;
    FreeXlFile &operator=(const FreeXlFile &) = delete;

    // FreeXL may report success and still give no handle when the workbook part is broken.
    bool isOpen() const { return status == FREEXL_OK && handle; }
    int error() const { return status == FREEXL_OK ? FREEXL_NULL_HANDLE : status; }

    const void *handle = nullptr;
    int status = FREEXL_OK;
};

Error unreadable(const QString &path, int error)
{
    return Error(fillFormat(translate("Le fichier %s n'est pas un classeur Excel lisible (erreur FreeXL %d)."),
                            {QDir::toNativeSeparators(path), error}));
}

// Numbers become number cells; dates and times are texts as FreeXL gives them (ISO), texts
// stay as they are.
void putCell(WorkbookSheet &sheet, int column, int row, const FreeXL_CellValue &value)
{
    switch (value.type) {
    case FREEXL_CELL_INT:
        setCellNumber(sheet, column, row, value.value.int_value, CellStyle());
        break;
    case FREEXL_CELL_DOUBLE:
        setCellNumber(sheet, column, row, value.value.double_value, CellStyle());
        break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        if (value.value.text_value && *value.value.text_value)
            setCellRecord(sheet, column, row, CellRecord{QString::fromUtf8(value.value.text_value), CellStyle()});
        break;
    default:
        break;
    }
}

void readSheets(const QString &path, const void *handle, Workbook &loaded)
{
    unsigned int sheetCount = 0;
    int status = freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheetCount);
    if (status != FREEXL_OK)
        throw unreadable(path, status);
    for (unsigned int index = 0; index < sheetCount; ++index) {
        const char *name = nullptr;
        unsigned int rows = 0;
        unsigned short columns = 0;
        status = freexl_get_worksheet_name(handle, static_cast<unsigned short>(index), &name);
        if (status == FREEXL_OK)
            status = freexl_select_active_worksheet(handle, static_cast<unsigned short>(index));
        if (status == FREEXL_OK)
            status = freexl_worksheet_dimensions(handle, &rows, &columns);
        if (status != FREEXL_OK)
            throw unreadable(path, status);
        // A damaged size record can claim billions of rows, which the cell loop below would
        // walk for hours: no .xls sheet is larger than BIFF8 holds.
        if (rows > unsigned(maxXlsRows) || columns > maxXlsColumns)
            throw unreadable(path, FREEXL_ILLEGAL_CELL_ROW_COL);
        WorkbookSheet &sheet = appendSheet(loaded, QString::fromUtf8(name));
        reserveCells(sheet, columns, static_cast<int>(rows));
        for (unsigned int row = 0; row < rows; ++row) {
            for (unsigned short column = 0; column < columns; ++column) {
                FreeXL_CellValue value;
                status = freexl_get_cell_value(handle, row, column, &value);
                if (status != FREEXL_OK)
                    throw unreadable(path, status);
                putCell(sheet, column, static_cast<int>(row), value);
            }
        }
    }
}

} // namespace

void loadWorkbook(Workbook &book, const QString &path)
{
    if (!QFileInfo(path).isFile())
        throw Error(fillFormat(QStringLiteral("Invalid file %s name"), {path}));
    FreeXlFile file(path);
    if (!file.isOpen())
        throw unreadable(path, file.error());
    // Read into a book of its own so that a failure leaves the target as it was.
    Workbook loaded;
    beginBookUpdate(loaded);
    readSheets(path, file.handle, loaded);
    endBookUpdate(loaded);
    book.replaceSheets(loaded);
}

} // namespace zolen
