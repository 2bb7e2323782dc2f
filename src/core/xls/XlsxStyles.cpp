#include "XlsxStyles.h"

#include "CellStyleSlots.h"

#include <string_view>

namespace zolen {

namespace {

// Number formats by the reader's own numbers where it has one (general, "0", the amount
// "#,##0.00", the text "@"); the file's own numbered from 164: 2 to maxIdDigits digits.
constexpr int generalFormatId = 0;
constexpr int oneDigitFormatId = 1;
constexpr int amountFormatId = 4;
constexpr int textFormatId = 49;
constexpr int firstOwnFormatId = 164;

int digitsFormatId(int digits)
{
    return digits == 1 ? oneDigitFormatId : firstOwnFormatId + digits - 2;
}

void writeCellXf(XmlStream &xml, int formatId, int font)
{
    xml.markup("<xf numFmtId=\"");
    xml.integer(formatId);
    xml.markup("\" fontId=\"");
    xml.integer(font);
    xml.markup("\" fillId=\"0\" borderId=\"0\" xfId=\"0\"");
    if (formatId != generalFormatId)
        xml.markup(" applyNumberFormat=\"1\"");
    if (font != 0)
        xml.markup(" applyFont=\"1\"");
    xml.markup("/>");
}

} // namespace

void writeStyles(XmlStream &xml)
{
    xml.markup("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
               "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">");
    xml.markup("<numFmts count=\"");
    xml.integer(maxIdDigits - 1);
    xml.markup("\">");
    for (int digits = 2; digits <= maxIdDigits; ++digits) {
        xml.markup("<numFmt numFmtId=\"");
        xml.integer(digitsFormatId(digits));
        xml.markup("\" formatCode=\"");
        xml.attribute(numberFormatCode(digitsFormat(digits)));
        xml.markup("\"/>");
    }
    xml.markup("</numFmts>");
    // The font the column widths are reckoned in (digits 7 pixels wide), plain and bold.
    xml.markup("<fonts count=\"2\">"
               "<font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font>"
               "<font><b/><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font>"
               "</fonts>");
    // No fill and no border, in the forms readers expect at the first places.
    xml.markup("<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
               "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
               "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>");
    xml.markup("<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>");
    xml.markup("<cellXfs count=\"");
    xml.integer(cellStyleCount);
    xml.markup("\">");
    for (const int font : {0, 1}) {
        writeCellXf(xml, generalFormatId, font);
        writeCellXf(xml, textFormatId, font);
        writeCellXf(xml, amountFormatId, font);
        for (int digits = 1; digits <= maxIdDigits; ++digits)
            writeCellXf(xml, digitsFormatId(digits), font);
    }
    xml.markup("</cellXfs>");
    // The built-in style "Normal", which readers look for.
    xml.markup("<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
               "</styleSheet>");
}

} // namespace zolen
