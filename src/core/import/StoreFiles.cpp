#include "StoreFiles.h"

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
    QFile out(target + QStringLiteral(".~") + QString::number(QRandomGenerator::global()->generate(), 36));
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return false;
    // Register files are small: one read, one write.
    const QByteArray bytes = in.readAll();
    const bool copied = in.error() == QFileDevice::NoError && out.write(bytes) == bytes.size();
    out.close();
    std::error_code error;
    if (copied && out.error() == QFileDevice::NoError)
        std::filesystem::rename(QFile::encodeName(out.fileName()).toStdString(),
                                QFile::encodeName(target).toStdString(), error);
    if (!copied || out.error() != QFileDevice::NoError || error) {
        out.remove();
        return false;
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
