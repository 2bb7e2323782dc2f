#pragma once
// Saving a workbook as an Excel 2007 file (.xlsx, Office Open XML): a zip archive of XML
// parts (ZipWriter, XlsxPackage, XlsxStyles, XlsxSheet).
#include "Workbook.h"

#include <QIODevice>

namespace zolen {

// Writes the whole book to the device: the same sheets, cells, number formats, widths,
// frozen panes and print settings as the .xls file. A book that .xlsx cannot hold raises
// Error: a name or a cell before the first byte is written, an archive beyond what zip
// holds once it gets there (the file is then of no use; saveWorkbook keeps the old one).
// A device that refuses bytes raises the error of writeToDevice.
void writeXlsxWorkbook(const Workbook &book, QIODevice &device);

} // namespace zolen
