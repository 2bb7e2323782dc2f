#include "StoreFiles.h"

#include "text/Error.h"
#include "text/TextFiles.h"

#include <QFile>
#include <QRandomGenerator>

#include <filesystem>

namespace zolen {

// No sync to disk: a copy cut short by a crash has another size than the card
// file, so the next import takes it again; the card is the reference.
bool copyFileReplacing(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // Register files are small: one read, one write.
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return false;
    QFile out(target + QStringLiteral(".~") + QString::number(QRandomGenerator::global()->generate(), 36));
    bool written = out.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)
                   && out.write(bytes) == bytes.size();
    out.close();
    std::error_code error;
    if (written && out.error() == QFileDevice::NoError)
        std::filesystem::rename(QFile::encodeName(out.fileName()).toStdString(),
                                QFile::encodeName(target).toStdString(), error);
    else
        written = false;
    if (!written || error) {
        out.remove();
        // A store that takes no file (full, read-only) must not pass for a card file to skip.
        throw Error(cannotWriteMessage(target, error ? QString::fromStdString(error.message()) : out.errorString()));
    }
    return true;
}

void writeLinesReplacing(const QString &path, const QList<QByteArray> &lines)
{
    QByteArray bytes;
    for (const QByteArray &line : lines)
        bytes += line + "\r\n";
    saveFileAtomically(path, bytes);
}

void writeTextLinesReplacing(const QString &path, const QStringList &lines)
{
    QList<QByteArray> bytes;
    bytes.reserve(lines.size());
    for (const QString &line : lines)
        bytes.append(textToAnsi(line));
    writeLinesReplacing(path, bytes);
}

bool readTextLines(const QString &path, QStringList &lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    lines = ansiToLines(bytes);
    return true;
}

} // namespace zolen
