#pragma once
// Saving a workbook as an Excel 97-2003 file (.xls: BIFF8 in a compound file).
#include "Workbook.h"

#include <QIODevice>

namespace zolen {

// Writes the whole book to the device: one worksheet per sheet in book order, named by the
// captions. Everything is checked and laid out before the first byte is written, so a book
// that BIFF8 cannot hold raises Error and writes nothing.
void writeWorkbook(const Workbook &book, QIODevice &device);

} // namespace zolen
