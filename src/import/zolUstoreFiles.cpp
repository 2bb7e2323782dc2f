/*
 * Moves whole text files between disk and lists of lines, and copies files through a temporary
 * that takes the target's place only at commit. Reading goes from raw bytes through SplitLines to
 * decoded text; writing encodes the lines first and then joins them with CR LF.
 */
#include "import/zolUstoreFiles.h"

#include "common/utiUTextFiles.h"

#include <QFile>
#include <QSaveFile>

// CR, LF and CR LF each end a line: "a\r\n\nb" gives "a", "" and "b". A line end at the very end
// adds no empty line, and empty input gives an empty list.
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
    // Unbuffered: a buffered QSaveFile would commit even when its last flush failed.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    constexpr qint64 chunk = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray bytes = in.read(chunk);
        // After cancelWriting, commit discards the temporary, so a failed copy leaves the old
        // target in place.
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
    SaveFileAtomically(path, bytes);
}

void WriteTextLinesReplacing(const QString &path, const QStringList &lines)
{
    QList<QByteArray> bytes;
    bytes.reserve(lines.size());
    for (const QString &line : lines)
        bytes.append(TextToAnsi(line));
    WriteLinesReplacing(path, bytes);
}

bool ReadTextLines(const QString &path, QStringList &lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // readAll returns what it got even when reading fails, so only the error state tells. The
    // caller's list is cleared after this test and survives a failure.
    if (file.error() != QFileDevice::NoError)
        return false;
    lines.clear();
    for (const QByteArray &line : SplitLines(bytes))
        lines.append(AnsiToText(line));
    return true;
}
