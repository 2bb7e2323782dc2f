#include "JournalText.h"

#include "text/TextFiles.h"
#include "text/TextHelpers.h"
#include "text/Translate.h"

#include <QFile>

#include <algorithm>
#include <cstring>

namespace zolen {

JournalRead readJournalBytes(const QString &path, QByteArray &bytes)
{
    bytes.resize(0); // keeps the room
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return JournalRead::Failed;
    for (;;) {
        const qsizetype held = bytes.size();
        // Room grows by doubling, up to the cap and one block and never past it.
        if (bytes.capacity() < held + journalReadBlockBytes)
            bytes.reserve(qMin(qMax(2 * bytes.capacity(), held + journalReadBlockBytes),
                               maxShownJournalBytes + journalReadBlockBytes));
        bytes.resize(held + journalReadBlockBytes);
        const qint64 read = file.read(bytes.data() + held, journalReadBlockBytes);
        if (read < 0) {
            bytes.resize(0);
            return JournalRead::Failed;
        }
        char *block = bytes.data() + held;
        char *blockEnd = block + read;
        if (std::memchr(block, '\0', size_t(read)))
            blockEnd = std::remove(block, blockEnd, '\0');
        bytes.resize(blockEnd - bytes.data());
        if (bytes.size() > maxShownJournalBytes) {
            bytes.resize(maxShownJournalBytes);
            return JournalRead::Cut;
        }
        if (read < journalReadBlockBytes) // a file reads short only at its end
            return JournalRead::Whole;
    }
}

bool readJournalText(const QString &path, QString &text)
{
    QByteArray bytes;
    const JournalRead read = readJournalBytes(path, bytes);
    if (read == JournalRead::Failed)
        return false;
    QStringList lines = ansiToLines(bytes);
    if (read == JournalRead::Cut)
        lines.append(fillFormat(translate("(journal coupé: seuls les %d premiers Mo sont affichés)"),
                            {int(maxShownJournalBytes / (1024 * 1024))}));
    text = lines.join(QLatin1Char('\n'));
    return true;
}

} // namespace zolen
