#include "SheetStream.h"

#include "text/TextHelpers.h"
#include "text/Translate.h"
#include "WorkbookGlobals.h"

#include <cmath>
#include <cstring>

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

struct Cell {
    quint16 column;
    quint16 format;
    enum { Rk, Number, Text } kind;
    quint32 rk;     // Rk: the packed value; Text: the string index
    double number;  // Number
};

// A1-style name of a cell, for messages.
QString cellName(int column, int row)
{
    QString letters;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row + 1);
}

// The 30-bit RK form when the value fits it exactly: a whole number, or a double whose
// low 34 bits are zero.
bool toRk(double value, quint32 &rk)
{
    if (value == std::floor(value) && value >= -536870912.0 && value <= 536870911.0) {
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

// A text that reads as a number in the user's locale becomes a number, unless the cell is
// formatted as text or the value is one BIFF8 numbers cannot carry (infinite, subnormal).
bool readsAsNumber(const QString &text, const CellStyle &style, double &value)
{
    if (style.textFormat || !tryLocaleTextToFloat(text, value))
        return false;
    const int kind = std::fpclassify(value);
    if (kind != FP_NORMAL && kind != FP_ZERO)
        return false;
    if (kind == FP_ZERO)
        value = 0.0; // never -0
    return true;
}

void writeCells(RecordStream &stream, quint16 row, const std::vector<Cell> &cells)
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

// Columns as wide as their longest text, capped, plus a digit of margin; the file counts in
// 1/256 of the width of a digit, and the capitals of its font are about 1.25 digits wide.
// An empty column keeps the default width.
std::vector<quint16> columnWidths(const WorkbookSheet &sheet)
{
    std::vector<int> characters = fittedColumnCharacters(sheet);
    characters.resize(std::min<size_t>(characters.size(), maxXlsColumns));
    std::vector<quint16> widths;
    for (int count : characters)
        widths.push_back(static_cast<quint16>(count > 0 ? count * 320 + 256 : 0));
    return widths;
}

void writeColumnWidths(RecordStream &stream, const WorkbookSheet &sheet)
{
    const std::vector<quint16> widths = columnWidths(sheet);
    for (size_t first = 0; first < widths.size();) {
        size_t last = first;
        while (last + 1 < widths.size() && widths[last + 1] == widths[first])
            ++last;
        if (widths[first] > 0) {
            stream.beginRecord(recordColInfo); // COLINFO: a run of equal columns, their width, default format, width set
            stream.u16(static_cast<quint16>(first));
            stream.u16(static_cast<quint16>(last));
            stream.u16(widths[first]);
            stream.u16(cellFormatIndex(CellStyle{}));
            stream.u16(0x0002);
            stream.u16(0);
            stream.endRecord();
        }
        first = last + 1;
    }
}

// The frozen rows and columns that fit the file; 0 when nothing is frozen.
quint16 frozenColumnsOf(const WorkbookSheet &sheet)
{
    return static_cast<quint16>(std::min(sheet.frozenColumns(), maxXlsColumns - 1));
}

quint16 frozenRowsOf(const WorkbookSheet &sheet)
{
    return static_cast<quint16>(std::min(sheet.frozenRows(), maxXlsRows - 1));
}

// WINDOW2 flags for frozen panes without a split bar.
quint16 frozenPaneFlags(const WorkbookSheet &sheet)
{
    return frozenColumnsOf(sheet) > 0 || frozenRowsOf(sheet) > 0 ? 0x0108 : 0;
}

void writePane(RecordStream &stream, const WorkbookSheet &sheet)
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

} // namespace

QByteArray writeSheetStream(const WorkbookSheet &sheet, SharedStringTable &strings, bool active)
{
    RecordStream stream(sheet.cellCount() * 12 + 256);
    writeBof(stream, 0x0010);
    writeColumnWidths(stream, sheet);

    stream.beginRecord(recordDimensions); // DIMENSIONS: used rows and columns (filled in below)
    const qsizetype dimensions = stream.size();
    stream.zeros(14);
    stream.endRecord();

    int firstRow = -1, lastRow = -1, firstColumn = maxXlsColumns, lastColumn = -1;
    std::vector<Cell> cells;
    for (int row = 0; row < sheet.rowCount(); ++row) {
        cells.clear();
        for (const SheetCell &source : sheet.row(row)) {
            // Borrowed from the sheet, not copied: the sheet stays unchanged while it is written.
            const QStringView stored = sheet.text(source);
            const QString text = QString::fromRawData(reinterpret_cast<const QChar *>(stored.data()), stored.size());
            if (text.isEmpty())
                continue; // an empty text is no cell (readers refuse empty strings)
            if (row >= maxXlsRows)
                throw Error(fillFormat(translate("La feuille %s a plus de %d lignes: le format .xls ne peut pas l'enregistrer."),
                                       {sheet.caption(), maxXlsRows}));
            if (source.column >= maxXlsColumns)
                throw Error(fillFormat(translate("La feuille %s a plus de %d colonnes: le format .xls ne peut pas l'enregistrer."),
                                       {sheet.caption(), maxXlsColumns}));
            if (text.size() > maxXlsTextLength)
                throw Error(fillFormat(translate("La cellule %s de la feuille %s a plus de %d caractères: le format .xls ne peut pas l'enregistrer."),
                                       {cellName(source.column, row), sheet.caption(), maxXlsTextLength}));
            Cell cell{static_cast<quint16>(source.column), cellFormatIndex(source.style), Cell::Text, 0, 0.0};
            double value;
            if (readsAsNumber(text, source.style, value)) {
                cell.kind = toRk(value, cell.rk) ? Cell::Rk : Cell::Number;
                cell.number = value;
            } else {
                cell.rk = strings.add(text);
            }
            cells.push_back(cell);
        }
        if (cells.empty())
            continue;
        if (firstRow < 0)
            firstRow = row;
        lastRow = row;
        firstColumn = std::min<int>(firstColumn, cells.front().column);
        lastColumn = std::max<int>(lastColumn, cells.back().column);
        writeCells(stream, static_cast<quint16>(row), cells);
    }
    if (firstRow >= 0) {
        stream.patchU32(dimensions, static_cast<quint32>(firstRow));
        stream.patchU32(dimensions + 4, static_cast<quint32>(lastRow + 1));
        stream.patchU16(dimensions + 8, static_cast<quint16>(firstColumn));
        stream.patchU16(dimensions + 10, static_cast<quint16>(lastColumn + 1));
    }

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
    return stream.bytes();
}

} // namespace zolen
