#include "XlsxSheet.h"

#include "CellStyleSlots.h"

#include <charconv>
#include <cmath>

namespace zolen {

namespace {

// At most three letters (XFD is the last column).
char *putColumnLetters(char *out, int column)
{
    char letters[3];
    int count = 0;
    for (int c = column + 1; c > 0 && count < 3; c = (c - 1) / 26)
        letters[count++] = char('A' + (c - 1) % 26);
    while (count > 0)
        *out++ = letters[--count];
    return out;
}

char *put(char *out, std::string_view bytes)
{
    std::memcpy(out, bytes.data(), bytes.size());
    return out + bytes.size();
}

// The width a column fitted to that many characters has in the file: the .xls file's width,
// in whole pixels of seven to a digit of the font, as spreadsheet programs keep it.
double columnWidth(int characters)
{
    const double pixels = std::floor(fittedColumnWidth(characters) * 7 + 0.5);
    return std::floor(pixels / 7 * 256) / 256;
}

// Runs of neighbouring columns of one width share an element; empty columns keep the default width.
void writeColumns(XmlStream &xml, const std::vector<int> &characters)
{
    bool opened = false;
    for (size_t first = 0; first < characters.size();) {
        size_t last = first;
        while (last + 1 < characters.size() && characters[last + 1] == characters[first])
            ++last;
        if (characters[first] > 0) {
            xml.markup(opened ? "<col min=\"" : "<cols><col min=\"");
            opened = true;
            xml.integer(qint64(first) + 1);
            xml.markup("\" max=\"");
            xml.integer(qint64(last) + 1);
            xml.markup("\" width=\"");
            xml.number(columnWidth(characters[first]));
            xml.markup("\" customWidth=\"1\"/>");
        }
        first = last + 1;
    }
    if (opened)
        xml.markup("</cols>");
}

// The frozen rows and columns stay in view; the pane below and right of them is active.
void writePane(XmlStream &xml, const WorkbookSheet &sheet)
{
    const int rows = std::min(sheet.frozenRows(), WorkbookSheet::maxRows - 1);
    const int columns = std::min(sheet.frozenColumns(), WorkbookSheet::maxColumns - 1);
    if (rows == 0 && columns == 0) {
        xml.markup("/>");
        return;
    }
    xml.markup("><pane");
    if (columns > 0) {
        xml.markup(" xSplit=\"");
        xml.integer(columns);
        xml.markup("\"");
    }
    if (rows > 0) {
        xml.markup(" ySplit=\"");
        xml.integer(rows);
        xml.markup("\"");
    }
    xml.markup(" topLeftCell=\"");
    writeCellReference(xml, columns, rows);
    const std::string_view pane = rows > 0 && columns > 0 ? "bottomRight" : rows > 0 ? "bottomLeft" : "topRight";
    xml.markup("\" activePane=\"");
    xml.markup(pane);
    xml.markup("\" state=\"frozen\"/><selection pane=\"");
    xml.markup(pane);
    xml.markup("\"/></sheetView>");
}

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

} // namespace

void writeColumnLetters(XmlStream &xml, int column)
{
    char *at = xml.reserve(3);
    xml.advance(putColumnLetters(at, column) - at);
}

void writeCellReference(XmlStream &xml, int column, int row)
{
    writeColumnLetters(xml, column);
    xml.integer(qint64(row) + 1);
}

void writeSheetOpening(const WorkbookSheet &sheet, const SheetExtent &extent, bool selected, XmlStream &xml)
{
    xml.markup("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
               "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
               "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">");
    // The fit to the page that pageSetup's fitTo attributes set.
    if (sheet.pageSetup().fitToWidth)
        xml.markup("<sheetPr><pageSetUpPr fitToPage=\"1\"/></sheetPr>");
    // The range the cells take up, which readers may size the sheet by; A1 for none.
    xml.markup("<dimension ref=\"");
    if (extent.firstRow < 0) {
        xml.markup("A1");
    } else {
        writeCellReference(xml, extent.firstColumn, extent.firstRow);
        if (extent.lastRow != extent.firstRow || extent.lastColumn != extent.firstColumn) {
            xml.markup(":");
            writeCellReference(xml, extent.lastColumn, extent.lastRow);
        }
    }
    xml.markup("\"/><sheetViews><sheetView");
    if (selected)
        xml.markup(" tabSelected=\"1\"");
    xml.markup(" workbookViewId=\"0\"");
    writePane(xml, sheet);
    xml.markup("</sheetViews><sheetFormatPr defaultRowHeight=\"15\"/>");
    writeColumns(xml, extent.columnCharacters);
    xml.markup("<sheetData>");
}

void writeSheetRows(const WorkbookSheet &sheet, int firstRow, int endRow, QStringView decimalPoint, XmlStream &xml,
                    SheetExtent &extent)
{
    for (int row = firstRow; row < endRow; ++row) {
        char rowDigits[12];
        const size_t rowLength = size_t(std::to_chars(rowDigits, rowDigits + sizeof rowDigits, row + 1).ptr - rowDigits);
        const std::string_view rowNumber(rowDigits, rowLength);
        int firstWritten = -1;
        int lastWritten = -1;
        for (const SheetCell &cell : sheet.row(row)) {
            extent.fitColumn(cell);
            double value;
            const bool isNumber = sheet.savedNumber(cell, decimalPoint, value);
            QString shown;  // made only for a number saved as the text it shows
            QStringView text;
            if (!isNumber) {
                if (cell.holdsNumber()) {
                    shown = sheet.shownText(cell);
                    text = shown;
                } else {
                    text = sheet.text(cell);
                }
                if (text.isEmpty())
                    continue;
                if (text.size() > maxXlsxTextLength)
                    throw Error(tooLongTextMessage(sheet, cell.column(), row, maxXlsxTextLength, QStringLiteral(".xlsx")));
            }
            if (firstWritten < 0) {
                xml.markup("<row r=\"");
                xml.markup(rowNumber);
                xml.markup("\">");
                firstWritten = cell.column();
            }
            lastWritten = cell.column();

            // <c r="C5" s="3"> and the value, the default style left out.
            char *const start = xml.reserve(80);
            char *out = put(start, "<c r=\"");
            out = putColumnLetters(out, cell.column());
            out = put(out, rowNumber);
            const int slot = cellStyleSlot(cell.style());
            if (slot > 0) {
                out = put(out, "\" s=\"");
                out = std::to_chars(out, out + 2, slot).ptr;
            }
            if (isNumber) {
                out = put(out, "\"><v>");
                xml.advance(out - start);
                xml.number(value);
                xml.markup("</v></c>");
            } else {
                // Readers drop a text's leading and trailing spaces unless told to keep them.
                const bool keepSpaces = isSpace(text.front()) || isSpace(text.back());
                out = put(out, keepSpaces ? "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">"
                                          : "\" t=\"inlineStr\"><is><t>");
                xml.advance(out - start);
                xml.text(text);
                xml.markup("</t></is></c>");
            }
        }
        if (firstWritten >= 0) {
            xml.markup("</row>");
            extent.addRow(row, firstWritten, lastWritten);
        }
    }
}

void writeSheetClosing(const WorkbookSheet &sheet, XmlStream &xml)
{
    const PageSetup &setup = sheet.pageSetup();
    xml.markup("</sheetData>");
    if (setup.centred)
        xml.markup("<printOptions horizontalCentered=\"1\"/>");
    // The margins spreadsheet programs give a new sheet, as the files have always had them.
    xml.markup("<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>");
    xml.markup("<pageSetup");
    if (setup.paperSize > 0) {
        xml.markup(" paperSize=\"");
        xml.integer(setup.paperSize);
        xml.markup("\"");
    }
    if (setup.fitToWidth)
        xml.markup(" fitToWidth=\"1\" fitToHeight=\"0\"");  // one page wide, as many tall as needed
    xml.markup(setup.landscape ? " orientation=\"landscape\"/>" : " orientation=\"portrait\"/>");
    if (!setup.header.isEmpty() || !setup.footer.isEmpty()) {
        xml.markup("<headerFooter>");
        if (!setup.header.isEmpty()) {
            xml.markup("<oddHeader>");
            xml.text(setup.header);
            xml.markup("</oddHeader>");
        }
        if (!setup.footer.isEmpty()) {
            xml.markup("<oddFooter>");
            xml.text(setup.footer);
            xml.markup("</oddFooter>");
        }
        xml.markup("</headerFooter>");
    }
    xml.markup("</worksheet>");
}

} // namespace zolen
