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

// The substream of a sheet, in both passes of the writer: laying out (texts added to the
// table, the used rows and columns found, the bytes only counted) and writing (the texts
// looked up, the used rows and columns known for DIMENSIONS).
template <typename Stream, typename TextIndex>
void streamSheet(const WorkbookSheet &sheet, SheetLayout &layout, bool active, TextIndex textIndex,
                 Stream &stream)
{
    const qsizetype start = stream.size();
    writeBof(stream, 0x0010);

    stream.beginRecord(recordDimensions); // DIMENSIONS: used rows and columns
    const bool known = layout.firstRow >= 0;
    stream.u32(known ? quint32(layout.firstRow) : 0);
    stream.u32(known ? quint32(layout.lastRow + 1) : 0);
    stream.u16(known ? quint16(layout.firstColumn) : 0);
    stream.u16(known ? quint16(layout.lastColumn + 1) : 0);
    stream.u16(0);
    stream.endRecord();

    int firstRow = -1, lastRow = -1, firstColumn = maxXlsColumns, lastColumn = -1;
    std::vector<Cell> cells;
    for (int row = 0; row < sheet.rowCount(); ++row) {
        cells.clear();
        for (const SheetCell &source : sheet.row(row)) {
            if (!source.holdsNumber() && source.text().length == 0)
                continue; // an empty text is no cell (readers refuse empty strings)
            if (row >= maxXlsRows)
                throw Error(fillFormat(translate("La feuille %s a plus de %d lignes: le format .xls ne peut pas l'enregistrer."),
                                       {sheet.caption(), maxXlsRows}));
            if (source.column() >= maxXlsColumns)
                throw Error(tooManyColumnsMessage(sheet.caption()));
            if (!source.holdsNumber() && source.text().length > quint32(maxXlsTextLength))
                throw Error(fillFormat(translate("La cellule %s de la feuille %s a plus de %d caractères: le format .xls ne peut pas l'enregistrer."),
                                       {cellName(source.column(), row), sheet.caption(), maxXlsTextLength}));
            Cell cell{static_cast<quint16>(source.column()), cellFormatIndex(source.style()), Cell::Text, 0, 0.0};
            double value;
            if (sheet.savedNumber(source, value)) {
                cell.kind = toRk(value, cell.rk) ? Cell::Rk : Cell::Number;
                cell.number = value;
            } else if (source.holdsNumber()) {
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
        if (firstRow < 0)
            firstRow = row;
        lastRow = row;
        firstColumn = std::min<int>(firstColumn, cells.front().column);
        lastColumn = std::max<int>(lastColumn, cells.back().column);
        writeCells(stream, static_cast<quint16>(row), cells);
    }

    stream.beginRecord(recordWindow2); // WINDOW2: gridlines, headers, zeros shown; the active sheet selected
    stream.u16(active ? 0x06B6 : 0x00B6);
    stream.u16(0);
    stream.u16(0);
    stream.u16(0x40);
    stream.u16(0);
    stream.u16(0);
    stream.u16(0);
    stream.u32(0);
    stream.endRecord();

    writeEof(stream);
    layout = SheetLayout{stream.size() - start, firstRow, lastRow, firstColumn, lastColumn};
}

} // namespace

SheetLayout layOutSheet(const WorkbookSheet &sheet, SharedStringTable &strings)
{
    SheetLayout layout;
    ByteCount counter;
    streamSheet(sheet, layout, false, [&](const QString &text) { return strings.add(text); }, counter);
    return layout;
}

void writeSheetStream(const WorkbookSheet &sheet, const SheetLayout &layout, const SharedStringTable &strings,
                      bool active, RecordStream &stream)
{
    SheetLayout written = layout;
    streamSheet(sheet, written, active, [&](const QString &text) { return strings.indexOf(text); }, stream);
}

QString tooManyColumnsMessage(const QString &caption)
{
    return fillFormat(translate("La feuille %s a plus de %d colonnes: le format .xls ne peut pas l'enregistrer."),
                      {caption, maxXlsColumns});
}

} // namespace zolen
