#pragma once
// One worksheet substream of a BIFF8 file: its cells row by row, numbers as numbers and
// other texts through the shared string table.
#include "SharedStringTable.h"
#include "Workbook.h"

#include <QByteArray>

namespace zolen {

// BIFF8 cannot hold more.
constexpr int maxXlsRows = 65536;
constexpr int maxXlsColumns = 256;
constexpr int maxXlsTextLength = 32767;

// The substream of a sheet; its texts are added to strings. The active sheet is the one shown
// when the file opens. Raises Error, naming the sheet and cell, for a cell BIFF8 cannot hold.
QByteArray writeSheetStream(const WorkbookSheet &sheet, SharedStringTable &strings, bool active);

// The message for a sheet wider than BIFF8 holds, also given when a sheet grows past what a
// book can hold at all.
QString tooManyColumnsMessage(const QString &caption);

} // namespace zolen
