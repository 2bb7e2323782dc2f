#pragma once
// One worksheet substream of a BIFF8 file: its cells row by row, numbers as numbers and
// other texts through the shared string table. Sheets are laid out first (size, used
// range, texts), then written straight through to the file, piece by piece.
#include "SharedStringTable.h"
#include "SheetPieces.h"
#include "Workbook.h"

#include <QByteArray>

#include <vector>

namespace zolen {

// BIFF8 cannot hold more.
constexpr int maxXlsRows = 65536;
constexpr int maxXlsColumns = 256;
constexpr int maxXlsTextLength = 32767;

// What the writer learns of a sheet before writing it: the size of its substream, and the
// rows, columns and widths its cells take up.
struct SheetLayout : SheetExtent {
    qsizetype size = 0;
};

// What laying a piece out finds, touching nothing shared: its bytes, the rows and
// columns its cells use, the texts of its text cells in order, and the first cell that
// BIFF8 cannot hold (which ends the layout).
struct PieceLayout {
    enum Overflow { None, TooManyRows, TooManyColumns, TextTooLong };
    SheetLayout used;          // size: the piece's bytes
    std::vector<QString> texts;  // borrowed from the sheet where they are its texts
    Overflow overflow = None;
    int overflowRow = 0;
    int overflowColumn = 0;
};

// Any thread may lay pieces out, the sheet unchanged meanwhile; decimalPoint is the
// regional one, taken once.
PieceLayout layOutPiece(const WorkbookSheet &sheet, const SheetPiece &piece, QStringView decimalPoint);
// Adds a piece's layout to its sheet's, the pieces taken in the file's order.
void addPiece(SheetLayout &layout, const SheetLayout &piece);
// The bytes of a sheet's column widths: known once every piece is laid out, added to the
// sheet's size then, and written by its opening piece.
qsizetype columnWidthsSize(const SheetLayout &layout);
// Writes a laid out piece: sheet is the sheet's layout (for DIMENSIONS), its texts are in
// strings. The active sheet is the one shown when the file opens. Any thread may write
// pieces, each to a stream of its own.
void writePiece(const WorkbookSheet &sheet, const SheetPiece &piece, const SheetLayout &sheetLayout,
                const SharedStringTable &strings, bool active, QStringView decimalPoint, RecordStream &stream);

// The message for a sheet wider than BIFF8 holds, also given when a sheet grows past what a
// book can hold at all.
QString tooManyColumnsMessage(const QString &caption);

} // namespace zolen
