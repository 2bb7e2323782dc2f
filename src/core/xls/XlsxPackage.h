#pragma once
// The parts of an .xlsx file around its sheets: the content types and relationships that
// tie the parts together, the document properties, and the workbook part (the sheets in
// order and their print titles). The sheets are xl/worksheets/sheet1.xml and on, the
// styles xl/styles.xml.
#include "Workbook.h"
#include "XmlStream.h"

#include <QDateTime>

namespace zolen {

// [Content_Types].xml
void writeContentTypes(XmlStream &xml, int sheetCount);
// _rels/.rels
void writePackageRelationships(XmlStream &xml);
// docProps/app.xml: the program and the sheets' names.
void writeAppProperties(XmlStream &xml, const Workbook &book);
// docProps/core.xml: when the file was made.
void writeCoreProperties(XmlStream &xml, const QDateTime &made);
// xl/workbook.xml
void writeWorkbookPart(XmlStream &xml, const Workbook &book);
// xl/_rels/workbook.xml.rels
void writeWorkbookRelationships(XmlStream &xml, int sheetCount);

} // namespace zolen
