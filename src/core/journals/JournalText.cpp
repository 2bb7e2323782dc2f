#include "JournalText.h"

#include "text/TextHelpers.h"
#include "text/TextFiles.h"
#include "text/Translate.h"

#include <QFile>

namespace zolen {

bool readJournalText(const QString &path, QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    QByteArray bytes = file.read(maxShownJournalBytes);
    if (bytes.size() < qMin(size, maxShownJournalBytes))
        return false;
    bytes.removeIf([](char byte) { return byte == '\0'; });
    QStringList lines = ansiToLines(bytes);
    if (size > maxShownJournalBytes)
        lines.append(fillFormat(translate("(journal coupé: seuls les %d premiers Mo sont affichés)"),
                            {int(maxShownJournalBytes / (1024 * 1024))}));
    text = lines.join(QLatin1Char('\n'));
    return true;
}

} // namespace zolen
