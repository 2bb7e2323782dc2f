#include "utiUTextFiles.h"

#include "utiUStrings.h"

#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {
const char *const codePage = "windows-1252";
}

QString AnsiToText(QByteArrayView bytes)
{
    QStringDecoder decoder(codePage);
    return decoder(bytes);
}

QByteArray TextToAnsi(const QString &text)
{
    QStringEncoder encoder(codePage);
    QByteArray bytes = encoder(text);
    if (!encoder.hasError())
        return bytes;
    bytes.clear();
    for (const QChar c : text) {
        QStringEncoder single(codePage);
        const QByteArray one = single(QStringView(&c, 1));
        bytes += single.hasError() || one.size() != 1 ? QByteArray("?") : one;
    }
    return bytes;
}

// Unbuffered, because a buffered QSaveFile ignores a failing final flush and
// commits a truncated file; without commit the old file stays as it was.
void SaveFileAtomically(const QString &file, const QByteArray &bytes)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || out.write(bytes) != bytes.size()
        || !out.commit())
        throw EZolError(QStringLiteral("Unable to write to ") + file);
}
