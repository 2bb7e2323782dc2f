#include "XlsxWriter.h"

#include "text/TextHelpers.h"
#include "text/Translate.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryFile>

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <xlsxwriter.h>

namespace zolen {

namespace {

// libxlsxwriter adds the padding of a column (5 pixels, with digits 7 pixels wide) to the
// width it is given; the width the file holds is the one the .xls file holds.
constexpr double columnPadding = 5.0 / 7.0;

Error writeFailed(const QString &reason)
{
    return Error(withSystemReason(translate("Écriture du classeur impossible"), reason));
}

Error failed(lxw_error error)
{
    return writeFailed(QString::fromUtf8(lxw_strerror(error)));
}

void check(lxw_error error)
{
    if (error != LXW_NO_ERROR)
        throw failed(error);
}

// The library's workbook, freed without writing anything unless it is closed.
struct OpenWorkbook {
    lxw_workbook *workbook = nullptr;
    ~OpenWorkbook()
    {
        if (workbook)
            lxw_workbook_free(workbook);
    }
    void close()
    {
        lxw_workbook *closing = std::exchange(workbook, nullptr);
        check(workbook_close(closing));
    }
};

// One library format per cell style met, made the first time it is met; the default
// style needs none.
class CellFormats {
public:
    explicit CellFormats(lxw_workbook *workbook) : workbook(workbook) {}
    lxw_format *of(const CellStyle &style)
    {
        if (style == lastStyle)
            return lastFormat;
        const auto key = std::make_tuple(style.bold, style.textFormat, int(style.number.kind), int(style.number.digits));
        lxw_format *&format = formats[key];
        if (!format && !(style == CellStyle())) {
            format = workbook_add_format(workbook);
            if (style.bold)
                format_set_bold(format);
            if (style.textFormat)
                format_set_num_format(format, "@");
            else if (style.number.kind != NumberFormat::General)
                format_set_num_format(format, numberFormatCode(style.number).toUtf8().constData());
        }
        lastStyle = style;
        lastFormat = format;
        return format;
    }

private:
    lxw_workbook *workbook;
    std::map<std::tuple<bool, bool, int, int>, lxw_format *> formats;
    CellStyle lastStyle;
    lxw_format *lastFormat = nullptr;
};

void writeCells(lxw_worksheet *worksheet, const WorkbookSheet &sheet, CellFormats &formats, QStringView decimalPoint)
{
    // Row by row, as the library's constant-memory mode asks.
    for (int row = 0; row < sheet.rowCount(); ++row) {
        for (const SheetCell &cell : sheet.row(row)) {
            lxw_format *format = formats.of(cell.style());
            double value;
            if (sheet.savedNumber(cell, decimalPoint, value)) {
                check(worksheet_write_number(worksheet, lxw_row_t(row), lxw_col_t(cell.column()), value, format));
                continue;
            }
            const QString text = cell.holdsNumber() ? sheet.shownText(cell) : sheet.text(cell).toString();
            if (text.isEmpty())
                continue;
            if (text.size() > maxXlsxTextLength)
                throw Error(tooLongTextMessage(sheet, cell.column(), row, maxXlsxTextLength, QStringLiteral(".xlsx")));
            check(worksheet_write_string(worksheet, lxw_row_t(row), lxw_col_t(cell.column()), text.toUtf8().constData(),
                                         format));
        }
    }
}

void writeLayout(lxw_worksheet *worksheet, const WorkbookSheet &sheet)
{
    const std::vector<int> characters = fittedColumnCharacters(sheet);
    for (size_t column = 0; column < characters.size(); ++column)
        if (characters[column] > 0)
            check(worksheet_set_column(worksheet, lxw_col_t(column), lxw_col_t(column),
                                       fittedColumnWidth(characters[column]) - columnPadding, nullptr));

    const int rows = std::min(sheet.frozenRows(), WorkbookSheet::maxRows - 1);
    const int columns = std::min(sheet.frozenColumns(), WorkbookSheet::maxColumns - 1);
    if (rows > 0 || columns > 0)
        worksheet_freeze_panes(worksheet, lxw_row_t(rows), lxw_col_t(columns));
    const PageSetup &setup = sheet.pageSetup();
    if (setup.titleRow >= 0 && setup.titleRow < WorkbookSheet::maxRows)
        check(worksheet_repeat_rows(worksheet, lxw_row_t(setup.titleRow), lxw_row_t(setup.titleRow)));
    if (setup.titleColumns > 0)
        check(worksheet_repeat_columns(worksheet, 0,
                                       lxw_col_t(std::min(setup.titleColumns, WorkbookSheet::maxColumns) - 1)));

    worksheet_set_paper(worksheet, uint8_t(setup.paperSize));
    if (setup.landscape)
        worksheet_set_landscape(worksheet);
    if (setup.fitToWidth)
        worksheet_fit_to_pages(worksheet, 1, 0);
    if (setup.centred)
        worksheet_center_horizontally(worksheet);
    if (!setup.header.isEmpty())
        check(worksheet_set_header(worksheet, setup.header.toUtf8().constData()));
    if (!setup.footer.isEmpty())
        check(worksheet_set_footer(worksheet, setup.footer.toUtf8().constData()));
}

// Hands the finished file to the device.
void copyTo(const QString &path, QIODevice &device)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw writeFailed(file.errorString());
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (qint64 read; (read = file.read(block.data(), block.size())) > 0;)
        if (device.write(block.constData(), read) != read)
            throw writeFailed(device.errorString());
    if (!file.atEnd())
        throw writeFailed(file.errorString());
}

} // namespace

void writeXlsxWorkbook(const Workbook &book, QIODevice &device)
{
    checkSheetsSavable(book, QStringLiteral(".xlsx"));
    // The library writes to a file of its own naming, read back into the device.
    QTemporaryFile output(QDir::tempPath() + QStringLiteral("/zolen-XXXXXX.xlsx"));
    if (!output.open())
        throw writeFailed(output.errorString());
    output.close();

    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;  // a month's sheets would otherwise stay in memory whole
    OpenWorkbook open;
    // The library takes file names in UTF-8 on every system.
    open.workbook = workbook_new_opt(output.fileName().toUtf8().constData(), &options);
    if (!open.workbook)
        throw failed(LXW_ERROR_MEMORY_MALLOC_FAILED);

    const QString decimalPoint = QLocale().decimalPoint();
    CellFormats formats(open.workbook);
    for (int i = 0; i < sheetCountOf(book); ++i) {
        const WorkbookSheet &sheet = sheetAt(book, i);
        lxw_worksheet *worksheet = workbook_add_worksheet(open.workbook, sheet.caption().toUtf8().constData());
        if (!worksheet)
            throw failed(LXW_ERROR_PARAMETER_VALIDATION);
        writeLayout(worksheet, sheet);
        writeCells(worksheet, sheet, formats, decimalPoint);
    }
    open.close();
    copyTo(output.fileName(), device);
}

} // namespace zolen
