#pragma once
// The Compound File (version 3, 512-byte sectors) that wraps the "Workbook" stream of an
// .xls file: the stream's sectors, one directory sector, the allocation table and, for a
// large stream, the sectors that list the allocation table's own sectors.
#include <QByteArray>
#include <QIODevice>
#include <vector>

namespace zolen {

// Writes a compound file whose only stream, "Workbook", is the parts one after the other,
// padded with zero bytes to at least 4096 bytes (so that it never needs the mini stream).
// Raises Error when the device refuses the bytes.
void writeCompoundFile(QIODevice &device, const std::vector<QByteArray> &workbookParts);

} // namespace zolen
