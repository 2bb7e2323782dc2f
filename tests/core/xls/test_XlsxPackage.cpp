#include "xls/XlsxPackage.h"

#include "xls/Workbook.h"

#include <gtest/gtest.h>

using namespace zolen;

// The sheets in book order, their names escaped, the first one shown; the print titles of
// each titled sheet as its own built-in name: the leading columns, then the row, the sheet
// named in quotes with its own quotes doubled.
TEST(XlsxPackage, TheWorkbookPartListsTheSheetsAndTheirPrintTitles)
{
    Workbook book;
    appendSheet(book, QStringLiteral("R&D \"Été\" <1>")).setPageSetup(PageSetup{0, false, false, false, {}, {}, 3, 2});
    appendSheet(book, QStringLiteral("VIDE"));
    appendSheet(book, QStringLiteral("Don't")).setPageSetup(PageSetup{0, false, false, false, {}, {}, 0, 0});
    appendSheet(book, QStringLiteral("Z")).setPageSetup(PageSetup{0, false, false, false, {}, {}, -1, 27});
    XmlStream xml;
    writeWorkbookPart(xml, book);
    EXPECT_EQ(xml.bytes().toStdString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
              "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
              "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
              "<bookViews><workbookView/></bookViews><sheets>"
              "<sheet name=\"R&amp;D &quot;Été&quot; &lt;1&gt;\" sheetId=\"1\" r:id=\"rId1\"/>"
              "<sheet name=\"VIDE\" sheetId=\"2\" r:id=\"rId2\"/>"
              "<sheet name=\"Don't\" sheetId=\"3\" r:id=\"rId3\"/>"
              "<sheet name=\"Z\" sheetId=\"4\" r:id=\"rId4\"/></sheets>"
              "<definedNames>"
              "<definedName name=\"_xlnm.Print_Titles\" localSheetId=\"0\">"
              "'R&amp;D &quot;Été&quot; &lt;1&gt;'!$A:$B,'R&amp;D &quot;Été&quot; &lt;1&gt;'!$4:$4</definedName>"
              "<definedName name=\"_xlnm.Print_Titles\" localSheetId=\"2\">'Don''t'!$1:$1</definedName>"
              "<definedName name=\"_xlnm.Print_Titles\" localSheetId=\"3\">'Z'!$A:$AA</definedName>"
              "</definedNames></workbook>");
}
