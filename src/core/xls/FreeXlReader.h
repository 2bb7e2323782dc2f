#pragma once
// Reading an .xls workbook through FreeXL, in the process that calls it. A damaged file can
// crash FreeXL, so only the reader program (zolen-xlsread) calls this; everyone else loads
// workbooks through loadWorkbook (XlsReader), which runs that program.
#include "Workbook.h"

namespace zolen {

// Fills the empty book with the file's sheets: numbers as number cells, dates, times and
// texts as text cells. Returns FREEXL_OK, or the FreeXL error that stopped it.
int readWithFreeXl(const QString &path, Workbook &book);

} // namespace zolen
