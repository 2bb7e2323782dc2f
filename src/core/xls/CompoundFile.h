#pragma once
// The Compound File (version 3, 512-byte sectors) that wraps the "Workbook" stream of an
// .xls file: the stream's sectors, one directory sector, the allocation table and, for a
// large stream, the sectors that list the allocation table's own sectors.
#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>

#include <functional>

namespace zolen {

// Hands the next bytes of the "Workbook" stream to the file.
using StreamWriter = std::function<void(QByteArrayView bytes)>;

// Writes a compound file whose only stream, "Workbook", is the contentSize bytes that
// writeContent hands to the writer it is given, padded with zero bytes to at least 4096
// bytes (so that it never needs the mini stream). Raises Error when the device refuses the
// bytes or when the content is not contentSize bytes long.
void writeCompoundFile(QIODevice &device, qint64 contentSize,
                       const std::function<void(const StreamWriter &write)> &writeContent);

} // namespace zolen
