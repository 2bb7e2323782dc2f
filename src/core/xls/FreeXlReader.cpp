#include "FreeXlReader.h"

#include "SheetStream.h"

#include <QFile>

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

int readSheets(const void *handle, Workbook &loaded)
{
    unsigned int sheetCount = 0;
    int status = freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheetCount);
    if (status != FREEXL_OK)
        return status;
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
            return status;
        // A damaged size record can claim billions of rows, which the cell loop below would
        // walk for hours: no .xls sheet is larger than BIFF8 holds.
        if (rows > unsigned(maxXlsRows) || columns > maxXlsColumns)
            return FREEXL_ILLEGAL_CELL_ROW_COL;
        WorkbookSheet &sheet = appendSheet(loaded, QString::fromUtf8(name));
        reserveCells(sheet, columns, static_cast<int>(rows));
        for (unsigned int row = 0; row < rows; ++row) {
            for (unsigned short column = 0; column < columns; ++column) {
                FreeXL_CellValue value;
                status = freexl_get_cell_value(handle, row, column, &value);
                if (status != FREEXL_OK)
                    return status;
                putCell(sheet, column, static_cast<int>(row), value);
            }
        }
    }
    return FREEXL_OK;
}

} // namespace

int readWithFreeXl(const QString &path, Workbook &book)
{
    FreeXlFile file(path);
    if (!file.isOpen())
        return file.error();
    return readSheets(file.handle, book);
}

} // namespace zolen
