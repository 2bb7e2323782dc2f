/*
 * Treats a short write like a failed one, so callers need not check any count themselves.
 */
#include "DeviceWrite.h"

#include "text/TextHelpers.h"
#include "text/Translate.h"

namespace zolen {

void writeToDevice(QIODevice &device, QByteArrayView bytes)
{
    if (device.write(bytes.data(), bytes.size()) != bytes.size())
        throw Error(withSystemReason(translate("Écriture du classeur impossible"), device.errorString()));
}

} // namespace zolen
