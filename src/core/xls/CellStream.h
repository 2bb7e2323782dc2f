#pragma once
// How the reader program (zolen-xlsread) hands a workbook to the program that ran it: the
// FreeXL status, then every sheet's caption and cells, through a pipe.
#include "Workbook.h"

#include <QIODevice>

namespace zolen {

// Writes the status and, when it is 0 (FREEXL_OK), the book's sheets and cells.
void writeCellStream(QIODevice &device, int status, const Workbook &book);
// Reads what writeCellStream wrote into the empty book. False when the stream is cut short
// or is not one; status then means nothing.
bool readCellStream(QIODevice &device, int &status, Workbook &book);

} // namespace zolen
