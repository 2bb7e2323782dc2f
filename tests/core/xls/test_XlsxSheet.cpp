#include "xls/XlsxSheet.h"

#include "TestSupport.h"

#include "xls/Workbook.h"

#include <gtest/gtest.h>

using namespace zolen;

namespace {

QByteArray wholeSheet(const WorkbookSheet &sheet, bool selected = true)
{
    XmlStream rows;
    SheetExtent extent;
    writeSheetRows(sheet, 0, sheet.rowCount(), u".", rows, extent);
    XmlStream xml;
    writeSheetOpening(sheet, extent, selected, xml);
    xml.markup(std::string_view(rows.bytes().constData(), size_t(rows.bytes().size())));
    writeSheetClosing(sheet, xml);
    return xml.bytes();
}

} // namespace

// Three rows of three: bold captions, one with characters to escape; an ID that reads as a
// number, saved as one in its 4-digit format, and one that does not; an amount; a sum that
// needs 17 digits; an empty text, which is no cell. The first row and column frozen,
// printed on A4 landscape, one page wide, centred, with a header and a footer.
TEST(XlsxSheet, ASmallSheetIsWrittenWhole)
{
    Workbook book;
    WorkbookSheet &sheet = appendSheet(book, QStringLiteral("PLU"));
    CellStyle bold;
    bold.bold = true;
    CellStyle id;
    id.number = digitsFormat(4);
    CellStyle amount;
    amount.number = amountFormat();
    setCellRecord(sheet, 0, 0, CellRecord{QStringLiteral("ID"), bold});
    setCellRecord(sheet, 1, 0, CellRecord{QStringLiteral("R&D <Désignation>"), bold});
    setCellRecord(sheet, 2, 0, CellRecord{QStringLiteral("TOTAL"), bold});
    setCellRecord(sheet, 0, 1, CellRecord{QStringLiteral("0001"), id});
    setCellRecord(sheet, 1, 1, CellRecord{QStringLiteral(" Café \"n°1\""), CellStyle()});
    setCellNumber(sheet, 2, 1, 1234.5, amount);
    setCellRecord(sheet, 0, 2, CellRecord{QStringLiteral("ABC"), id});
    setCellRecord(sheet, 1, 2, CellRecord{QString(), CellStyle()});
    setCellNumber(sheet, 2, 2, 0.1 + 0.2, CellStyle());
    sheet.freeze(1, 1);
    sheet.setPageSetup(PageSetup{9, true, true, true, QStringLiteral("&L&A"), QStringLiteral("&CPage &P / &N"), 0, 1});

    EXPECT_EQ(wholeSheet(sheet).toStdString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
              "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
              "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
              "<sheetPr><pageSetUpPr fitToPage=\"1\"/></sheetPr>"
              "<dimension ref=\"A1:C3\"/>"
              "<sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\">"
              "<pane xSplit=\"1\" ySplit=\"1\" topLeftCell=\"B2\" activePane=\"bottomRight\" state=\"frozen\"/>"
              "<selection pane=\"bottomRight\"/></sheetView></sheetViews>"
              "<sheetFormatPr defaultRowHeight=\"15\"/>"
              "<cols><col min=\"1\" max=\"1\" width=\"6\" customWidth=\"1\"/>"
              "<col min=\"2\" max=\"2\" width=\"22.28515625\" customWidth=\"1\"/>"
              "<col min=\"3\" max=\"3\" width=\"11\" customWidth=\"1\"/></cols>"
              "<sheetData>"
              "<row r=\"1\"><c r=\"A1\" s=\"18\" t=\"inlineStr\"><is><t>ID</t></is></c>"
              "<c r=\"B1\" s=\"18\" t=\"inlineStr\"><is><t>R&amp;D &lt;Désignation&gt;</t></is></c>"
              "<c r=\"C1\" s=\"18\" t=\"inlineStr\"><is><t>TOTAL</t></is></c></row>"
              "<row r=\"2\"><c r=\"A2\" s=\"6\"><v>1</v></c>"
              "<c r=\"B2\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> Café &quot;n°1&quot;</t></is></c>"
              "<c r=\"C2\" s=\"2\"><v>1234.5</v></c></row>"
              "<row r=\"3\"><c r=\"A3\" s=\"6\" t=\"inlineStr\"><is><t>ABC</t></is></c>"
              "<c r=\"C3\"><v>0.30000000000000004</v></c></row>"
              "</sheetData>"
              "<printOptions horizontalCentered=\"1\"/>"
              "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>"
              "<pageSetup paperSize=\"9\" fitToWidth=\"1\" fitToHeight=\"0\" orientation=\"landscape\"/>"
              "<headerFooter><oddHeader>&amp;L&amp;A</oddHeader><oddFooter>&amp;CPage &amp;P / &amp;N</oddFooter>"
              "</headerFooter></worksheet>");
}

// An empty sheet, neither selected, frozen nor set up for printing, is a sheet all the same.
TEST(XlsxSheet, AnEmptySheetIsWrittenWhole)
{
    Workbook book;
    EXPECT_EQ(wholeSheet(appendSheet(book, QStringLiteral("VIDE")), false).toStdString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
              "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
              "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
              "<dimension ref=\"A1\"/><sheetViews><sheetView workbookViewId=\"0\"/></sheetViews>"
              "<sheetFormatPr defaultRowHeight=\"15\"/><sheetData></sheetData>"
              "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>"
              "<pageSetup orientation=\"portrait\"/></worksheet>");
}

// The pane below and right of the frozen rows and columns is the active one; frozen beyond
// the sheet's end, all but the last row or column stay.
TEST(XlsxSheet, FrozenRowsAndColumnsMakeThePane)
{
    struct Case {
        int columns;
        int rows;
        const char *pane;
    };
    const Case cases[] = {
        {0, 4, "<pane ySplit=\"4\" topLeftCell=\"A5\" activePane=\"bottomLeft\" state=\"frozen\"/>"
               "<selection pane=\"bottomLeft\"/>"},
        {2, 0, "<pane xSplit=\"2\" topLeftCell=\"C1\" activePane=\"topRight\" state=\"frozen\"/>"
               "<selection pane=\"topRight\"/>"},
        {27, 3, "<pane xSplit=\"27\" ySplit=\"3\" topLeftCell=\"AB4\" activePane=\"bottomRight\" state=\"frozen\"/>"
                "<selection pane=\"bottomRight\"/>"},
        {WorkbookSheet::maxColumns, WorkbookSheet::maxRows,
         "<pane xSplit=\"16383\" ySplit=\"1048575\" topLeftCell=\"XFD1048576\" activePane=\"bottomRight\" "
         "state=\"frozen\"/><selection pane=\"bottomRight\"/>"},
    };
    for (const Case &test : cases) {
        Workbook book;
        WorkbookSheet &sheet = appendSheet(book, QStringLiteral("S"));
        sheet.freeze(test.columns, test.rows);
        EXPECT_TRUE(wholeSheet(sheet).contains(QByteArray("<sheetView tabSelected=\"1\" workbookViewId=\"0\">")
                                               + test.pane + "</sheetView>"))
            << test.columns << " " << test.rows;
    }
}

// The two threads share a sheet in pieces of rows: the pieces' rows one after the other are
// the sheet's, and their extents make the sheet's.
TEST(XlsxSheet, RowsWrittenInPiecesAreTheRowsWrittenWhole)
{
    Workbook book;
    WorkbookSheet &sheet = appendSheet(book, QStringLiteral("B"));
    testSupport::fillSheetOfPieces(sheet);
    setCellRecord(sheet, 3, 255, CellRecord{QString(), CellStyle()});  // a row of no cell

    XmlStream whole;
    SheetExtent wholeExtent;
    writeSheetRows(sheet, 0, sheet.rowCount(), u".", whole, wholeExtent);
    const std::vector<SheetPiece> pieces = cutIntoPieces(book, 100);
    ASSERT_GT(pieces.size(), 10u);
    QByteArray joined;
    SheetExtent merged;
    for (const SheetPiece &piece : pieces) {
        XmlStream xml;
        SheetExtent extent;
        writeSheetRows(sheet, piece.firstRow, piece.endRow, u".", xml, extent);
        joined += xml.bytes();
        merged.add(extent);
    }
    EXPECT_TRUE(joined == whole.bytes());
    EXPECT_FALSE(joined.contains("<row r=\"256\""));
    EXPECT_EQ(merged.columnCharacters, fittedColumnCharacters(sheet));
    EXPECT_EQ(merged.columnCharacters, wholeExtent.columnCharacters);
    EXPECT_EQ(QList<int>({merged.firstRow, merged.lastRow, merged.firstColumn, merged.lastColumn}),
              QList<int>({2, 299, 0, 13}));
}
