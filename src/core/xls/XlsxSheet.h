#pragma once
// The worksheet parts of an .xlsx file (xl/worksheets/sheetN.xml), in three strokes: the
// rows of cells, which any thread may write piece by piece; the opening, once the rows have
// shown how far the cells reach and how wide the columns are; the closing (printing).
// Cells hold numbers as numbers and texts inline: no shared table of texts is looked up or
// held while the sheets are written.
#include "SheetPieces.h"
#include "Workbook.h"
#include "XmlStream.h"

namespace zolen {

// .xlsx holds at most this many characters in a cell.
constexpr int maxXlsxTextLength = 32767;

// The declaration up to <sheetData>: the fit to the page's width, the cells' range, the
// selected sheet (the one shown when the file opens), the frozen rows and columns, the
// column widths.
void writeSheetOpening(const WorkbookSheet &sheet, const SheetExtent &extent, bool selected, XmlStream &xml);
// The cells of the rows from firstRow up to endRow, adding what they take up to extent; an
// empty text is no cell. decimalPoint is the regional one, taken once. Raises Error for a
// text longer than maxXlsxTextLength, naming its cell.
void writeSheetRows(const WorkbookSheet &sheet, int firstRow, int endRow, QStringView decimalPoint, XmlStream &xml,
                    SheetExtent &extent);
// From </sheetData> to the end: centring, margins, paper, orientation, fit, header and footer.
void writeSheetClosing(const WorkbookSheet &sheet, XmlStream &xml);

// A cell's A1 reference ("C5"), and a column's letters alone ("C").
void writeCellReference(XmlStream &xml, int column, int row);
void writeColumnLetters(XmlStream &xml, int column);

} // namespace zolen
