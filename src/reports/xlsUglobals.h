#pragma once
// The workbook globals substream of a BIFF8 file: fonts, cell formats, the sheet list and
// the shared strings, written ahead of the sheets.
#include "xlsUstringTable.h"
#include "zolUworkbook.h"

#include <QByteArray>
#include <QStringList>
#include <vector>

// The XF record (cell format) a cell of that style refers to.
quint16 XlsCellFormatIndex(const CellStyle &style);

// The globals for sheets of those captions and substream sizes, which follow the globals in
// this order; each sheet's offset is filled in from the sizes.
QByteArray WriteXlsGlobals(const QStringList &captions, const std::vector<qsizetype> &sheetSizes,
                           const XlsStringTable &strings);

// The BOF record that opens a substream: globals (0x0005) or worksheet (0x0010).
void WriteXlsBof(XlsRecordStream &stream, quint16 substreamType);
void WriteXlsEof(XlsRecordStream &stream);
