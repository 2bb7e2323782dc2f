#pragma once
// The workbook globals substream of a BIFF8 file: fonts, number and cell formats, the sheet
// list, the print titles and the shared strings, written ahead of the sheets.
#include "CellStyleSlots.h"
#include "SharedStringTable.h"
#include "Workbook.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

namespace zolen {

// The XF record (cell format) a cell of that style refers to: from 15 on (the built-in
// style records come first), in the order of cellStyleSlot.
constexpr quint16 defaultCellXf = 15;
constexpr int cellXfsPerFont = cellStylesPerFont;
inline quint16 cellFormatIndex(const CellStyle &style)
{
    return quint16(defaultCellXf + cellStyleSlot(style));
}

// The row and the leading columns a sheet repeats on every printed page; -1 and 0 for none.
struct PrintTitles {
    int row = -1;
    int columns = 0;
};

// The globals for sheets of those captions, substream sizes and print titles, the sheets
// following the globals in this order; each sheet's offset is filled in from the sizes.
QByteArray writeGlobals(const QStringList &captions, const std::vector<qsizetype> &sheetSizes,
                        const std::vector<PrintTitles> &titles, const SharedStringTable &strings);

// The BOF record that opens a substream: globals (0x0005) or worksheet (0x0010), and the
// EOF record that ends it. Stream: a RecordStream, or whatever counts the same calls.
template <typename Stream> void writeBof(Stream &stream, quint16 substreamType)
{
    stream.beginRecord(0x0809); // BOF: BIFF8, substream type, build, year, lowest version 6
    stream.u16(0x0600);
    stream.u16(substreamType);
    stream.u16(0x0DBB);
    stream.u16(0x07CC);
    stream.u32(0);
    stream.u32(6);
    stream.endRecord();
}

template <typename Stream> void writeEof(Stream &stream)
{
    stream.beginRecord(0x000A); // EOF: end of the substream
    stream.endRecord();
}

} // namespace zolen
