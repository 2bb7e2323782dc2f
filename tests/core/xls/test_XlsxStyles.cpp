/*
 * Writes the styles part and reads it back with Qt's XML reader, to check that a style's slot
 * leads to the right number format and font. readStyles turns the part into three tables: number
 * formats by id, boldness by font index, and cell styles in document order. The test then goes
 * from a CellStyle through cellStyleSlot to an entry of the third table, and from that entry's two
 * numbers into the other two.
 */
#include "xls/XlsxStyles.h"

#include "xls/CellStyleSlots.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <map>

using namespace zolen;

namespace {

// Both are references: format is a number format id, which need not be listed in the part, and
// font is an index into boldFonts.
struct Xf {
    int format;
    int font;
};

// The styles part's own number formats, its fonts' boldness and its cell styles in order.
struct ReadStyles {
    std::map<int, QString> formats;
    std::vector<bool> boldFonts;
    std::vector<Xf> cellXfs;
};

ReadStyles readStyles(const QByteArray &part)
{
    ReadStyles styles;
    QXmlStreamReader xml(part);
    // A styles part may hold xf elements outside cellXfs too, in cellStyleXfs. Only those inside
    // cellXfs are counted, or each index would be shifted against the slots.
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        const auto attribute = [&](const char *name) { return xml.attributes().value(QLatin1String(name)); };
        if (xml.isStartElement()) {
            if (xml.name() == u"numFmt")
                styles.formats[attribute("numFmtId").toInt()] = attribute("formatCode").toString();
            else if (xml.name() == u"font")
                styles.boldFonts.push_back(false);
            else if (xml.name() == u"b")
                styles.boldFonts.back() = true;
            else if (xml.name() == u"cellXfs")
                inCellXfs = true;
            else if (xml.name() == u"xf" && inCellXfs)
                styles.cellXfs.push_back({attribute("numFmtId").toInt(), attribute("fontId").toInt()});
        } else if (xml.isEndElement() && xml.name() == u"cellXfs") {
            inCellXfs = false;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return styles;
}

} // namespace

// A cell's s attribute is its style's slot: the cell style there has the style's number
// format (the readers' own number where they have one) and font.
TEST(XlsxStyles, EachCellStyleHasItsNumberFormatAndFontAtItsSlot)
{
    XmlStream xml;
    writeStyles(xml);
    const ReadStyles styles = readStyles(xml.bytes());
    // Both tables are indexed below, so their sizes must be right first. Font 0 is the plain one
    // and font 1 the bold one.
    ASSERT_EQ(styles.cellXfs.size(), size_t(cellStyleCount));
    ASSERT_EQ(styles.boldFonts, std::vector<bool>({false, true}));

    // The formats readers know by number.
    const std::map<int, QString> builtIn = {{0, QStringLiteral("General")}, {1, QStringLiteral("0")},
                                            {4, QStringLiteral("#,##0.00")}, {49, QStringLiteral("@")}};
    // An id found in neither table gives a null string, which equals no expected format, so a
    // dangling reference fails the comparison.
    const auto formatCode = [&](int id) {
        return builtIn.count(id) ? builtIn.at(id) : styles.formats.count(id) ? styles.formats.at(id) : QString();
    };
    CellStyle bold;
    bold.bold = true;
    const auto styled = [](bool isBold, bool text, NumberFormat number) { return CellStyle{isBold, text, number}; };
    struct Case {
        CellStyle style;
        QString format;
    };
    const Case cases[] = {
        {CellStyle(), QStringLiteral("General")},
        {bold, QStringLiteral("General")},
        {styled(false, true, NumberFormat()), QStringLiteral("@")},
        {styled(true, true, NumberFormat()), QStringLiteral("@")},
        {styled(false, false, amountFormat()), QStringLiteral("#,##0.00")},
        {styled(true, false, amountFormat()), QStringLiteral("#,##0.00")},
        {styled(false, false, digitsFormat(1)), QStringLiteral("0")},
        {styled(false, false, digitsFormat(4)), QStringLiteral("0000")},
        {styled(true, false, digitsFormat(4)), QStringLiteral("0000")},
        {styled(false, false, digitsFormat(13)), QStringLiteral("0000000000000")},
        {styled(true, false, digitsFormat(maxIdDigits)), QString(maxIdDigits, QLatin1Char('0'))},
    };
    // For the bold 4-digit style, the entry at its slot must lead to "0000" by its format id and
    // to font 1 by its font index.
    for (const Case &test : cases) {
        const Xf &xf = styles.cellXfs.at(size_t(cellStyleSlot(test.style)));
        EXPECT_EQ(formatCode(xf.format), test.format) << cellStyleSlot(test.style);
        EXPECT_EQ(styles.boldFonts.at(size_t(xf.font)), test.style.bold) << cellStyleSlot(test.style);
    }
}
