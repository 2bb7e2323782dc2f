#pragma once
// The bytes of a workbook being saved, handed to its device.
#include <QByteArrayView>
#include <QIODevice>

namespace zolen {

// Raises Error "Écriture du classeur impossible", with the device's reason, when the device
// takes fewer bytes than given (a full disk, a removed card).
void writeToDevice(QIODevice &device, QByteArrayView bytes);

} // namespace zolen
