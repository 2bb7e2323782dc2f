/*
 * Writes the XML parts that surround the sheets of an .xlsx package, each function putting one
 * complete part, declaration first, into the stream it is given. Nothing is kept between calls, so
 * the parts agree only because they number sheets alike: the sheet at index i is file
 * sheet(i+1).xml and relationship rId(i+1). The sheet count given for the content types and the
 * workbook relationships therefore has to be that of the book given for the workbook part and the
 * properties. Most of the output is fixed markup, with captions, numbers and one time filled in.
 */
#include "XlsxPackage.h"

#include "XlsxSheet.h"

namespace zolen {

namespace {

// Goes out before anything else in a part, as XML allows nothing ahead of its declaration.
constexpr std::string_view declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// Takes an index from 0 and gives a name relative to xl/, so index 0 becomes
// worksheets/sheet1.xml. The content types and the workbook relationships both take the name from
// here, which keeps them pointing to the same part.
void writeSheetPartName(XmlStream &xml, int index)
{
    xml.markup("worksheets/sheet");
    xml.integer(index + 1);
    xml.markup(".xml");
}

// A sheet's name in a formula: always quoted, its quotes doubled.
void writeQuotedSheetName(XmlStream &xml, const QString &caption)
{
    xml.markup("'");
    // A caption L'an comes out as 'L''an'!; a single quote left as it is would end the name early.
    xml.text(QString(caption).replace(QLatin1Char('\''), QStringLiteral("''")));
    xml.markup("'!");
}

// The rows and leading columns printed on every page, as the built-in name of the sheet:
// columns first, then the row, as spreadsheet programs write both.
void writePrintTitles(XmlStream &xml, const Workbook &book)
{
    // The enclosing element is opened by the first sheet that has titles, so a book without titles
    // gets no empty definedNames.
    bool opened = false;
    for (int i = 0; i < sheetCountOf(book); ++i) {
        const WorkbookSheet &sheet = sheetAt(book, i);
        const PageSetup &setup = sheet.pageSetup();
        // A row outside the sheet, -1 included, counts as no title row, whereas too large a column
        // count is cut down to the last column.
        const bool titleRow = setup.titleRow >= 0 && setup.titleRow < WorkbookSheet::maxRows;
        const int titleColumns = std::min(setup.titleColumns, WorkbookSheet::maxColumns);
        if (!titleRow && titleColumns <= 0)
            continue;
        xml.markup(opened ? "<definedName name=\"_xlnm.Print_Titles\" localSheetId=\""
                          : "<definedNames><definedName name=\"_xlnm.Print_Titles\" localSheetId=\"");
        opened = true;
        // Here the sheet is given by its position from 0, not by the sheetId from 1 that the sheet
        // list writes.
        xml.integer(i);
        xml.markup("\">");
        if (titleColumns > 0) {
            writeQuotedSheetName(xml, sheet.caption());
            xml.markup("$A:$");
            // The count becomes the index of the last column: 3 title columns give index 2, hence
            // $A:$C.
            writeColumnLetters(xml, titleColumns - 1);
        }
        if (titleRow) {
            // The comma joins the two ranges into one name. Two columns and row index 0 of a sheet
            // Data give 'Data'!$A:$B,'Data'!$1:$1.
            if (titleColumns > 0)
                xml.markup(",");
            writeQuotedSheetName(xml, sheet.caption());
            xml.markup("$");
            xml.integer(setup.titleRow + 1);
            xml.markup(":$");
            xml.integer(setup.titleRow + 1);
        }
        xml.markup("</definedName>");
    }
    if (opened)
        xml.markup("</definedNames>");
}

} // namespace

void writeContentTypes(XmlStream &xml, int sheetCount)
{
    // Readers learn what each part is from here: by extension, or by name where XML parts differ.
    xml.markup(declaration);
    xml.markup("<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
               "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
               "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
               "<Override PartName=\"/xl/workbook.xml\" "
               "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>");
    for (int i = 0; i < sheetCount; ++i) {
        xml.markup("<Override PartName=\"/xl/");
        writeSheetPartName(xml, i);
        xml.markup("\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>");
    }
    // These three are declared whatever the book holds, so the package has to contain them every
    // time.
    xml.markup("<Override PartName=\"/xl/styles.xml\" "
               "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
               "<Override PartName=\"/docProps/core.xml\" "
               "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
               "<Override PartName=\"/docProps/app.xml\" "
               "ContentType=\"application/vnd.openxmlformats-officedocument.extended-properties+xml\"/>"
               "</Types>");
}

void writePackageRelationships(XmlStream &xml)
{
    // Where a reader starts: the workbook, and the two property parts.
    xml.markup(declaration);
    // The targets are relative to the root of the package, and the ids need to be unique only
    // within this part.
    xml.markup("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
               "<Relationship Id=\"rId1\" "
               "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
               "Target=\"xl/workbook.xml\"/>"
               "<Relationship Id=\"rId2\" "
               "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" "
               "Target=\"docProps/core.xml\"/>"
               "<Relationship Id=\"rId3\" "
               "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties\" "
               "Target=\"docProps/app.xml\"/>"
               "</Relationships>");
}

void writeAppProperties(XmlStream &xml, const Workbook &book)
{
    const int sheets = sheetCountOf(book);
    xml.markup(declaration);
    xml.markup("<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\" "
               "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">"
               "<Application>Zolen</Application>");
    // What a file's properties list: so many worksheets, and their names.
    xml.markup("<HeadingPairs><vt:vector size=\"2\" baseType=\"variant\">"
               "<vt:variant><vt:lpstr>Worksheets</vt:lpstr></vt:variant><vt:variant><vt:i4>");
    // The same count goes out again as the size of the titles vector, and the loop below must
    // write exactly that many names. The size 2 above counts the variants, a label and its number,
    // not the sheets.
    xml.integer(sheets);
    xml.markup("</vt:i4></vt:variant></vt:vector></HeadingPairs><TitlesOfParts><vt:vector size=\"");
    xml.integer(sheets);
    xml.markup("\" baseType=\"lpstr\">");
    for (int i = 0; i < sheets; ++i) {
        xml.markup("<vt:lpstr>");
        xml.text(sheetAt(book, i).caption());
        xml.markup("</vt:lpstr>");
    }
    xml.markup("</vt:vector></TitlesOfParts></Properties>");
}

// The time is converted to UTC first, so that its ISO form ends in Z and reads the same in every
// time zone.
void writeCoreProperties(XmlStream &xml, const QDateTime &made)
{
    // Shown among a file's properties; made and last changed alike.
    const QByteArray when = made.toUTC().toString(Qt::ISODate).toLatin1();
    xml.markup(declaration);
    xml.markup("<cp:coreProperties "
               "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
               "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
               "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
               "<dcterms:created xsi:type=\"dcterms:W3CDTF\">");
    xml.markup(std::string_view(when.constData(), size_t(when.size())));
    xml.markup("</dcterms:created><dcterms:modified xsi:type=\"dcterms:W3CDTF\">");
    xml.markup(std::string_view(when.constData(), size_t(when.size())));
    xml.markup("</dcterms:modified></cp:coreProperties>");
}

void writeWorkbookPart(XmlStream &xml, const Workbook &book)
{
    xml.markup(declaration);
    // A window to show the book in, and the sheets in order, each by its relationship.
    xml.markup("<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
               "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
               "<bookViews><workbookView/></bookViews><sheets>");
    for (int i = 0; i < sheetCountOf(book); ++i) {
        xml.markup("<sheet name=\"");
        // Written as an attribute, since the caption stands between quotes here and not between
        // tags as in the properties.
        xml.attribute(sheetAt(book, i).caption());
        xml.markup("\" sheetId=\"");
        xml.integer(i + 1);
        xml.markup("\" r:id=\"rId");
        // Has to match the id writeWorkbookRelationships gives the same sheet, as it is the only
        // link from this entry to the sheet's part.
        xml.integer(i + 1);
        xml.markup("\"/>");
    }
    xml.markup("</sheets>");
    // Must stay after the sheet list: the schema fixes the order of the workbook's children, with
    // definedNames behind sheets.
    writePrintTitles(xml, book);
    xml.markup("</workbook>");
}

void writeWorkbookRelationships(XmlStream &xml, int sheetCount)
{
    // The workbook's sheets by the ids its sheet list gives, and its styles.
    xml.markup(declaration);
    xml.markup("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">");
    for (int i = 0; i < sheetCount; ++i) {
        xml.markup("<Relationship Id=\"rId");
        xml.integer(i + 1);
        xml.markup("\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                   "Target=\"");
        writeSheetPartName(xml, i);
        xml.markup("\"/>");
    }
    xml.markup("<Relationship Id=\"rId");
    // The styles take the first id after the sheets, so it cannot clash: three sheets use rId1 to
    // rId3 and the styles rId4. Targets here are relative to xl/.
    xml.integer(sheetCount + 1);
    xml.markup("\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
               "Target=\"styles.xml\"/></Relationships>");
}

} // namespace zolen
