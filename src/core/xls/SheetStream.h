#pragma once
// One worksheet substream of a BIFF8 file: its cells row by row, numbers as numbers and
// other texts through the shared string table. A sheet is laid out first (size, used
// range, texts), then written straight through to the file.
#include "SharedStringTable.h"
#include "Workbook.h"

#include <QByteArray>

namespace zolen {

// BIFF8 cannot hold more.
constexpr int maxXlsRows = 65536;
constexpr int maxXlsColumns = 256;
constexpr int maxXlsTextLength = 32767;

// What the writer learns of a sheet before writing it: the size of its substream and the
// rows and columns its cells use (-1 and maxXlsColumns, -1 for none).
struct SheetLayout {
    qsizetype size = 0;
    int firstRow = -1;
    int lastRow = -1;
    int firstColumn = maxXlsColumns;
    int lastColumn = -1;
};

// Lays a sheet out without keeping its bytes: its texts are added to strings. Raises Error,
// naming the sheet and cell, for a cell BIFF8 cannot hold.
SheetLayout layOutSheet(const WorkbookSheet &sheet, SharedStringTable &strings);
// Writes the substream of a sheet laid out before, its texts being in strings, to the stream.
// The active sheet is the one shown when the file opens.
void writeSheetStream(const WorkbookSheet &sheet, const SheetLayout &layout, const SharedStringTable &strings,
                      bool active, RecordStream &stream);

// The message for a sheet wider than BIFF8 holds, also given when a sheet grows past what a
// book can hold at all.
QString tooManyColumnsMessage(const QString &caption);

} // namespace zolen
