#pragma once
// One worksheet substream of a BIFF8 file: its cells row by row, numbers as numbers and
// other texts through the shared string table.
#include "xlsUstringTable.h"
#include "zolUworkbook.h"

#include <QByteArray>

// BIFF8 cannot hold more.
constexpr int XlsMaxRows = 65536;
constexpr int XlsMaxColumns = 256;
constexpr int XlsMaxTextLength = 32767;

// The substream of a sheet; its texts are added to strings. The active sheet is the one shown
// when the file opens. Raises EZolError, naming the sheet and cell, for a cell BIFF8 cannot hold.
QByteArray WriteXlsSheet(const WorkbookSheet &sheet, XlsStringTable &strings, bool active);
