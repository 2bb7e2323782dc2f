/*
 * Gives the fuzz targets one temporary program folder per process and cuts each input into values.
 * fuzzHome() sets the folder and the reader program on its first call, so a target calls it before
 * the code under test needs either. FuzzInput reads through one position that only moves forward,
 * so the order of a target's calls fixes its input format. A failed check ends in require(), which
 * aborts.
 */
#include "FuzzSupport.h"

#include "text/ProgramFolder.h"
#include "xls/XlsReader.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace zolen::fuzz {

const QString &fuzzHome()
{
    static QTemporaryDir home(QDir::tempPath() + QStringLiteral("/zolen-fuzz-XXXXXX"));
    // Runs once, on the first call, and reads home, which therefore has to be declared before it.
    static const QString path = [] {
        require(home.isValid(), "temporary program folder");
        setProgramFolder(home.path());
        setWorkbookReaderProgram(QStringLiteral(ZOLEN_XLSREAD));
        // The reader program's end reports nothing to us (FreeXL leaks on damaged files), and
        // the leak scan at its exit would take most of each input's time.
        qputenv("ASAN_OPTIONS", qgetenv("ASAN_OPTIONS") + ":detect_leaks=0");
        return home.path();
    }();
    return path;
}

void emptyFolder(const QString &folder)
{
    // The folder itself goes too, so a caller that writes there again has to create it first.
    QDir(folder).removeRecursively();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(),
            "writing the input file");
}

bool isPlainName(const QString &name)
{
    return !name.isEmpty() && name.size() <= 40 && name != u"." && name != u".." && !name.contains(u'/')
           && !name.contains(QChar(0));
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    require(file.open(QIODevice::ReadOnly), "reading a file back");
    return file.readAll();
}

QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

void require(bool condition, const char *what)
{
    if (condition)
        return;
    // abort() runs no static destructors, so the temporary folder stays on disk after a failure.
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

void requireOnlyConvertedReports(const QString &store, const QString &bookStem)
{
    // With the stem XZ0001, 2015/3/XZ0001-4.CSV and 2015/03/XZ0001-4.CSV match and
    // 2015/13/XZ0001-4.CSV does not; escaping keeps a dot in the stem literal.
    const QRegularExpression allowed(QStringLiteral("^(xls/.*|[0-9]{4}/(0?[1-9]|1[0-2])/%1-[0-9]+\\.CSV)$")
                                         .arg(QRegularExpression::escape(bookStem)));
    for (const QString &file : filesBelow(store))
        require(allowed.match(file).hasMatch(), qPrintable(QStringLiteral("unexpected file ") + file));
    for (const QString &file : filesBelow(fuzzHome()))
        require(file.startsWith(QStringLiteral("DataXZ/")), qPrintable(QStringLiteral("file outside the store ") + file));
    emptyFolder(store);
}

quint8 FuzzInput::byte()
{
    return atEnd() ? 0 : static_cast<quint8>(bytes[position++]);
}

QByteArray FuzzInput::takeUntil(char separator)
{
    qsizetype end = bytes.indexOf(separator, position);
    if (end < 0)
        end = bytes.size();
    const QByteArray taken = bytes.mid(position, end - position);
    // When "ab" holds no separator, end is 2 and end + 1 would be 3; the minimum keeps position at
    // 2, the size, never past it.
    position = std::min(end + 1, bytes.size());
    return taken;
}

QByteArray FuzzInput::rest()
{
    const QByteArray taken = bytes.mid(position);
    position = bytes.size();
    return taken;
}

} // namespace zolen::fuzz
