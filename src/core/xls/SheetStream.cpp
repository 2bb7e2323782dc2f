#include "SheetStream.h"

#include "WorkbookGlobals.h"

#include "text/TextHelpers.h"
#include "text/Translate.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace zolen {

namespace {

constexpr quint16 recordDimensions = 0x0200;
constexpr quint16 recordNumber = 0x0203;
constexpr quint16 recordRk = 0x027E;
constexpr quint16 recordMulRk = 0x00BD;
constexpr quint16 recordLabelSst = 0x00FD;
constexpr quint16 recordWindow2 = 0x023E;
constexpr quint16 recordColInfo = 0x007D;
constexpr quint16 recordPane = 0x0041;
constexpr quint16 recordWsBool = 0x0081;
constexpr quint16 recordHeader = 0x0014;
constexpr quint16 recordFooter = 0x0015;
constexpr quint16 recordHCenter = 0x0083;
constexpr quint16 recordSetup = 0x00A1;

struct Cell {
    quint16 column;
    quint16 format;
    enum { Rk, Number, Text } kind;
    quint32 rk;     // Rk: the packed value; Text: the string index
    double number;  // Number
};

// The 30-bit RK form when the value fits it exactly: a whole number, or a double whose
// low 34 bits are zero.
bool toRk(double value, quint32 &rk)
{
    if (value >= -536870912.0 && value <= 536870911.0 && value == double(qint32(value))) {
        rk = (static_cast<quint32>(static_cast<qint32>(value)) << 2) | 0x2;
        return true;
    }
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    if ((bits & 0x3FFFFFFFFull) != 0)
        return false;
    rk = static_cast<quint32>(bits >> 32);
    return true;
}

// Counts the bytes of the records written to it, keeping none: the layout of a sheet.
class ByteCount {
public:
    void beginRecord(quint16) { count += 4; }
    void endRecord() {}
    void u8(quint8) { count += 1; }
    void u16(quint16) { count += 2; }
    void u32(quint32) { count += 4; }
    void f64(double) { count += 8; }
    void zeros(qsizetype n) { count += n; }
    void unicodeString(QStringView text) { count += 3 + text.size() * (needsWideCharacters(text) ? 2 : 1); }
    qsizetype size() const { return count; }

private:
    qsizetype count = 0;
};

template <typename Stream> void writeCells(Stream &stream, quint16 row, const std::vector<Cell> &cells)
{
    for (size_t i = 0; i < cells.size();) {
        // A run of adjacent RK cells goes into one MULRK.
        size_t end = i + 1;
        while (cells[i].kind == Cell::Rk && end < cells.size() && cells[end].kind == Cell::Rk
               && cells[end].column == cells[end - 1].column + 1)
            ++end;
        const Cell &cell = cells[i];
        if (end - i > 1) {
            stream.beginRecord(recordMulRk); // MULRK: row, first column, (format, value) per cell, last column
            stream.u16(row);
            stream.u16(cell.column);
            for (size_t k = i; k < end; ++k) {
                stream.u16(cells[k].format);
                stream.u32(cells[k].rk);
            }
            stream.u16(cells[end - 1].column);
            stream.endRecord();
            i = end;
            continue;
        }
        switch (cell.kind) {
        case Cell::Rk:
            stream.beginRecord(recordRk); // RK: row, column, format, compact number
            stream.u16(row);
            stream.u16(cell.column);
            stream.u16(cell.format);
            stream.u32(cell.rk);
            break;
        case Cell::Number:
            stream.beginRecord(recordNumber); // NUMBER: row, column, format, double
            stream.u16(row);
            stream.u16(cell.column);
            stream.u16(cell.format);
            stream.f64(cell.number);
            break;
        case Cell::Text:
            stream.beginRecord(recordLabelSst); // LABELSST: row, column, format, shared string index
            stream.u16(row);
            stream.u16(cell.column);
            stream.u16(cell.format);
            stream.u32(cell.rk);
            break;
        }
        stream.endRecord();
        ++i;
    }
}

// Columns as wide as their longest text (fittedColumnWidth), in 1/256 of the width of a
// digit. An empty column keeps the default width; equal neighbours share a record.
template <typename Stream> void writeColumnWidths(Stream &stream, const std::vector<int> &characters)
{
    const auto widthOf = [&](size_t column) { return quint16(fittedColumnWidth(characters[column]) * 256); };
    for (size_t first = 0; first < characters.size();) {
        size_t last = first;
        while (last + 1 < characters.size() && widthOf(last + 1) == widthOf(first))
            ++last;
        if (widthOf(first) > 0) {
            stream.beginRecord(recordColInfo); // COLINFO: a run of equal columns, their width, default format, width set
            stream.u16(quint16(first));
            stream.u16(quint16(last));
            stream.u16(widthOf(first));
            stream.u16(cellFormatIndex(CellStyle{}));
            stream.u16(0x0002);
            stream.u16(0);
            stream.endRecord();
        }
        first = last + 1;
    }
}

// How the sheet prints: the fit to the page's width, header and footer (an empty record
// for none), horizontal centring, the paper and its orientation.
template <typename Stream> void writePageSetup(Stream &stream, const PageSetup &setup)
{
    stream.beginRecord(recordWsBool); // WSBOOL: outline and display defaults, and whether the print fits its pages
    stream.u16(0x04C1 | (setup.fitToWidth ? 0x0100 : 0));
    stream.endRecord();
    for (const auto &[type, text] : {std::pair{recordHeader, &setup.header}, std::pair{recordFooter, &setup.footer}}) {
        stream.beginRecord(type); // HEADER, FOOTER: the text printed at the top, at the bottom of every page
        if (!text->isEmpty())
            stream.unicodeString(*text);
        stream.endRecord();
    }
    stream.beginRecord(recordHCenter); // HCENTER: centred between the left and right margins
    stream.u16(setup.centred ? 1 : 0);
    stream.endRecord();
    stream.beginRecord(recordSetup); // SETUP: paper, 100 %, pages wide and tall, orientation, resolution, margins
    stream.u16(quint16(setup.paperSize));
    stream.u16(100);
    stream.u16(1);
    stream.u16(setup.fitToWidth ? 1 : 0);
    stream.u16(0);
    stream.u16(setup.landscape ? 0x0000 : 0x0002);
    stream.u16(600);
    stream.u16(600);
    stream.f64(0.5);
    stream.f64(0.5);
    stream.u16(1);
    stream.endRecord();
}

// The frozen rows and columns that fit the file; 0 when nothing is frozen.
quint16 frozenColumnsOf(const WorkbookSheet &sheet)
{
    return quint16(std::min(sheet.frozenColumns(), maxXlsColumns - 1));
}

quint16 frozenRowsOf(const WorkbookSheet &sheet)
{
    return quint16(std::min(sheet.frozenRows(), maxXlsRows - 1));
}

// WINDOW2 flags for frozen panes without a split bar.
quint16 frozenPaneFlags(const WorkbookSheet &sheet)
{
    return frozenColumnsOf(sheet) > 0 || frozenRowsOf(sheet) > 0 ? 0x0108 : 0;
}

template <typename Stream> void writePane(Stream &stream, const WorkbookSheet &sheet)
{
    const quint16 columns = frozenColumnsOf(sheet);
    const quint16 rows = frozenRowsOf(sheet);
    if (columns == 0 && rows == 0)
        return;
    stream.beginRecord(recordPane); // PANE: frozen columns and rows, first row and column below and right, active pane
    stream.u16(columns);
    stream.u16(rows);
    stream.u16(rows);
    stream.u16(columns);
    stream.u8(columns > 0 && rows > 0 ? 0 : rows > 0 ? 2 : 1);
    stream.u8(0);
    stream.endRecord();
}

// The records of a piece, in both passes of the writer: laying out (bytes only counted,
// texts gathered, the used rows and columns found, cells BIFF8 cannot hold noted) and
// writing (texts looked up, the sheet's used rows and columns known for DIMENSIONS).
template <typename Stream, typename TextIndex>
void streamPiece(const WorkbookSheet &sheet, const SheetPiece &piece, const SheetLayout &sheetLayout, bool active,
                 QStringView decimalPoint, TextIndex textIndex, Stream &stream, PieceLayout &found)
{
    const qsizetype start = stream.size();
    if (piece.opensSheet) {
        writeBof(stream, 0x0010);
        writePageSetup(stream, sheet.pageSetup());
        writeColumnWidths(stream, sheetLayout.columnCharacters); // none yet while laying out
        stream.beginRecord(recordDimensions); // DIMENSIONS: used rows and columns
        const bool known = sheetLayout.firstRow >= 0;
        stream.u32(known ? quint32(sheetLayout.firstRow) : 0);
        stream.u32(known ? quint32(sheetLayout.lastRow + 1) : 0);
        stream.u16(known ? quint16(sheetLayout.firstColumn) : 0);
        stream.u16(known ? quint16(sheetLayout.lastColumn + 1) : 0);
        stream.u16(0);
        stream.endRecord();
    }

    SheetLayout &used = found.used;
    std::vector<Cell> cells;
    for (int row = piece.firstRow; row < piece.endRow; ++row) {
        cells.clear();
        for (const SheetCell &source : sheet.row(row)) {
            const bool isText = !source.holdsNumber();
            if (isText && source.text().length == 0)
                continue; // an empty text is no cell (readers refuse empty strings)
            const PieceLayout::Overflow overflow = row >= maxXlsRows ? PieceLayout::TooManyRows
                : source.column() >= maxXlsColumns                 ? PieceLayout::TooManyColumns
                : isText && source.text().length > quint32(maxXlsTextLength) ? PieceLayout::TextTooLong
                                                                              : PieceLayout::None;
            if (overflow != PieceLayout::None) {
                found.overflow = overflow;
                found.overflowRow = row;
                found.overflowColumn = source.column();
                return;
            }
            if constexpr (std::is_same_v<Stream, ByteCount>)
                used.fitColumn(source);
            Cell cell{static_cast<quint16>(source.column()), cellFormatIndex(source.style()), Cell::Text, 0, 0.0};
            double value;
            if (sheet.savedNumber(source, decimalPoint, value)) {
                cell.kind = toRk(value, cell.rk) ? Cell::Rk : Cell::Number;
                cell.number = value;
            } else if (!isText) {
                cell.rk = textIndex(sheet.shownText(source));
            } else {
                // Borrowed from the sheet, not copied: the sheet stays unchanged while it is written.
                const QStringView stored = sheet.text(source);
                cell.rk = textIndex(QString::fromRawData(reinterpret_cast<const QChar *>(stored.data()), stored.size()));
            }
            cells.push_back(cell);
        }
        if (cells.empty())
            continue;
        used.addRow(row, cells.front().column, cells.back().column);
        writeCells(stream, static_cast<quint16>(row), cells);
    }

    if (piece.closesSheet) {
        stream.beginRecord(recordWindow2); // WINDOW2: gridlines, headers, zeros shown; the active sheet selected
        stream.u16((active ? 0x06B6 : 0x00B6) | frozenPaneFlags(sheet));
        stream.u16(0);
        stream.u16(0);
        stream.u16(0x40);
        stream.u16(0);
        stream.u16(0);
        stream.u16(0);
        stream.u32(0);
        stream.endRecord();
        writePane(stream, sheet);
        writeEof(stream);
    }
    used.size = stream.size() - start;
}

} // namespace

PieceLayout layOutPiece(const WorkbookSheet &sheet, const SheetPiece &piece, QStringView decimalPoint)
{
    PieceLayout found;
    ByteCount counter;
    streamPiece(sheet, piece, SheetLayout(), false, decimalPoint,
                [&](const QString &text) {
                    found.texts.push_back(text);
                    return quint32(0);
                },
                counter, found);
    return found;
}

void writePiece(const WorkbookSheet &sheet, const SheetPiece &piece, const SheetLayout &sheetLayout,
                const SharedStringTable &strings, bool active, QStringView decimalPoint, RecordStream &stream)
{
    PieceLayout found;
    streamPiece(sheet, piece, sheetLayout, active, decimalPoint,
                [&](const QString &text) { return strings.indexOf(text); }, stream, found);
}

void addPiece(SheetLayout &layout, const SheetLayout &piece)
{
    layout.size += piece.size;
    layout.add(piece);
}

qsizetype columnWidthsSize(const SheetLayout &layout)
{
    ByteCount counter;
    writeColumnWidths(counter, layout.columnCharacters);
    return counter.size();
}

QString tooManyColumnsMessage(const QString &caption)
{
    return fillFormat(translate("La feuille %s a plus de %d colonnes: le format .xls ne peut pas l'enregistrer."),
                      {caption, maxXlsColumns});
}

} // namespace zolen
