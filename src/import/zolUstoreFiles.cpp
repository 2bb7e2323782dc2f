#include "import/zolUstoreFiles.h"

#include "common/utiUStrings.h"
#include "localisation/utiULocaTraduc.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

const char *const codePage = "windows-1252";

} // namespace

QList<QByteArray> SplitLines(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c != '\r' && c != '\n')
            continue;
        lines.append(bytes.mid(start, i - start));
        if (c == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.append(bytes.mid(start));
    return lines;
}

bool CopyFileReplacing(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    constexpr qint64 chunk = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray bytes = in.read(chunk);
        if (in.error() != QFileDevice::NoError || out.write(bytes) != bytes.size()) {
            out.cancelWriting();
            out.commit();
            return false;
        }
    }
    return out.commit();
}

void WriteLinesReplacing(const QString &path, const QList<QByteArray> &lines)
{
    QByteArray bytes;
    for (const QByteArray &line : lines)
        bytes += line + "\r\n";
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw EZolError(Format(Translate("Impossible d'écrire le fichier %s"), {path}));
}

void WriteTextLinesReplacing(const QString &path, const QStringList &lines)
{
    QStringEncoder encoder(codePage);
    QList<QByteArray> bytes;
    bytes.reserve(lines.size());
    for (const QString &line : lines)
        bytes.append(encoder.encode(line));
    WriteLinesReplacing(path, bytes);
}

bool ReadTextLines(const QString &path, QStringList &lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    QStringDecoder decoder(codePage);
    lines.clear();
    for (const QByteArray &line : SplitLines(bytes))
        lines.append(decoder.decode(line));
    return true;
}
