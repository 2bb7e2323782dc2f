#pragma once
// The workbook globals substream of a BIFF8 file: fonts, cell formats, the sheet list and
// the shared strings, written ahead of the sheets.
#include "SharedStringTable.h"
#include "Workbook.h"

#include <QByteArray>
#include <QStringList>
#include <vector>

namespace zolen {

// The XF record (cell format) a cell of that style refers to.
quint16 cellFormatIndex(const CellStyle &style);

// The globals for sheets of those captions and substream sizes, which follow the globals in
// this order; each sheet's offset is filled in from the sizes.
QByteArray writeGlobals(const QStringList &captions, const std::vector<qsizetype> &sheetSizes,
                           const SharedStringTable &strings);

// The BOF record that opens a substream: globals (0x0005) or worksheet (0x0010).
void writeBof(RecordStream &stream, quint16 substreamType);
void writeEof(RecordStream &stream);

} // namespace zolen
