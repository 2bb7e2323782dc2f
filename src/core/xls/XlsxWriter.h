#pragma once
// Saving a workbook as an Excel 2007 file (.xlsx, Office Open XML), through libxlsxwriter.
#include "Workbook.h"

#include <QIODevice>

namespace zolen {

// .xlsx holds at most this many characters in a cell.
constexpr int maxXlsxTextLength = 32767;

// Writes the whole book to the device: the same sheets, cells, number formats, widths,
// frozen panes and print settings as the .xls file. A book that .xlsx cannot hold raises
// Error and writes nothing.
void writeXlsxWorkbook(const Workbook &book, QIODevice &device);

} // namespace zolen
