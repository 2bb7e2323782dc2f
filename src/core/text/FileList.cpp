#include "FileList.h"

#include "ProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

#ifdef Q_OS_LINUX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace zolen {

namespace {

// Listings come out in name order, letter case ignored, whatever the file
// system keeps, so that every run sees the same order.
constexpr QDir::SortFlags listingOrder = QDir::Name | QDir::IgnoreCase;

QString wildcardsToPattern(const QString &mask)
{
    QString pattern;
    for (const QChar c : mask) {
        if (c == QLatin1Char('*'))
            pattern += QLatin1String(".*");
        else if (c == QLatin1Char('?'))
            pattern += QLatin1Char('.');
        else
            pattern += QRegularExpression::escape(QString(c));
    }
    return pattern;
}

// A mask as the directory search reads it: "x.*" also matches "x" without
// extension, "x." matches only names without extension.
QRegularExpression maskExpression(const QString &mask)
{
    QString pattern;
    if (mask.endsWith(QLatin1String(".*")))
        pattern = wildcardsToPattern(mask.chopped(2)) + QLatin1String("(?:\\..*)?");
    else if (mask.endsWith(QLatin1Char('.')))
        pattern = QLatin1String("(?!.*\\.)") + wildcardsToPattern(mask.chopped(1));
    else
        pattern = wildcardsToPattern(mask);
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                              QRegularExpression::CaseInsensitiveOption
                                  | QRegularExpression::DotMatchesEverythingOption);
}

// The folder as it exists on disk, each level found without regard to letter
// case (card folders are named "\CASIO\SE3000\XZ\" whatever case the card
// uses). The folder ends with "/" or is empty (the current folder).
std::optional<QString> existingFolder(const QString &folder)
{
    if (folder.isEmpty() || QFileInfo(folder).isDir())
        return folder;
    const QStringList parts = folder.split(QLatin1Char('/'));
    qsizetype first = 0;
    QString found;
    if (parts.first().isEmpty() || parts.first().endsWith(QLatin1Char(':'))) {
        found = parts.first() + QLatin1Char('/');
        first = 1;
    }
    for (qsizetype i = first; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        if (part.isEmpty())
            continue;
        if (QFileInfo(found + part).isDir()) {
            found += part + QLatin1Char('/');
            continue;
        }
        const QStringList names = QDir(found.isEmpty() ? QStringLiteral(".") : found)
                                      .entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                                                 listingOrder);
        const auto match = std::find_if(names.begin(), names.end(), [&part](const QString &name) {
            return name.compare(part, Qt::CaseInsensitive) == 0;
        });
        if (match == names.end())
            return std::nullopt;
        found += *match + QLatin1Char('/');
    }
    return found;
}

#ifdef Q_OS_LINUX
// The folder's entries whose names match, with their sizes. Each match is looked
// at relative to the open folder: a card of several years holds thousands of
// files, and resolving each one's whole path again is most of a listing's time.
// What counts as a plain file, a folder, hidden or system is what QDir says
// (links followed; a broken link, a device or a socket is a system entry). Without
// sizes, a plain file or a folder that the listing names as such is not looked at.
QList<FileEntry> matchingEntries(const QString &folder, const QString &entryPath,
                                 const QRegularExpression &nameMatch, int attributes, FileSizes sizes)
{
    QList<FileEntry> found;
    DIR *listing = ::opendir(QFile::encodeName(folder).constData());
    if (!listing)
        return found;
    while (const dirent *entry = ::readdir(listing)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name == QLatin1String(".") || name == QLatin1String("..") || !nameMatch.match(name).hasMatch())
            continue;
        if (name.startsWith(QLatin1Char('.')) && !(attributes & withHidden))
            continue;
        struct stat status;
        const bool listed = sizes == FileSizes::NotWanted && (entry->d_type == DT_REG || entry->d_type == DT_DIR);
        const bool exists = listed || ::fstatat(::dirfd(listing), entry->d_name, &status, 0) == 0;
        const bool isFolder = listed ? entry->d_type == DT_DIR : exists && S_ISDIR(status.st_mode);
        const bool isFile = listed ? entry->d_type == DT_REG : exists && S_ISREG(status.st_mode);
        if (isFolder ? !(attributes & withFolders) : !isFile && !(attributes & withSystem))
            continue;
        found.append({entryPath, name, isFile && sizes == FileSizes::Wanted ? qint64(status.st_size) : 0});
    }
    ::closedir(listing);
    return found;
}
#else
QList<FileEntry> matchingEntries(const QString &folder, const QString &entryPath,
                                 const QRegularExpression &nameMatch, int attributes, FileSizes)
{
    QDir::Filters filters = QDir::Files | QDir::NoDotAndDotDot;
    if (attributes & withFolders)
        filters |= QDir::Dirs;
    if (attributes & withHidden)
        filters |= QDir::Hidden;
    if (attributes & withSystem)
        filters |= QDir::System;
    // Sizes are asked only of the matches: a card month folder holds hundreds of
    // files that most masks do not want.
    QList<FileEntry> found;
    QDirIterator listing(folder, filters);
    while (listing.hasNext()) {
        const QFileInfo entry = listing.nextFileInfo();
        if (nameMatch.match(entry.fileName()).hasMatch())
            found.append({entryPath, entry.fileName(), entry.isDir() ? 0 : entry.size()});
    }
    return found;
}
#endif

} // namespace

void FileList::addMatching(const QString &folder, const QString &mask, bool recurse,
                                       int attributes, FileSizes sizes)
{
    // Callers build paths with either separator (stored keys keep "\").
    const QString nativeMask = nativePath(mask);
    const QString pattern = QDir::fromNativeSeparators(
        folder.isEmpty() ? nativeMask : withSlash(nativePath(folder)) + nativeMask);

    const qsizetype nameStart = pattern.lastIndexOf(QLatin1Char('/')) + 1;
    const std::optional<QString> entryFolder = existingFolder(pattern.left(nameStart));
    if (!entryFolder)
        return;
    const QDir dir(entryFolder->isEmpty() ? QStringLiteral(".") : *entryFolder);
    const QRegularExpression nameMatch = maskExpression(pattern.mid(nameStart));

    QList<FileEntry> found = matchingEntries(dir.path(), QDir::toNativeSeparators(*entryFolder), nameMatch, attributes, sizes);
    std::stable_sort(found.begin(), found.end(), [](const FileEntry &a, const FileEntry &b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    entries.append(found);

    if (!recurse || nativeMask.contains(QDir::separator()))
        return;
    // Linked folders are not followed: a link back up the tree would never end.
    for (const QFileInfo &sub :
         dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, listingOrder))
        addMatching(*entryFolder + sub.fileName(), mask, recurse, attributes, sizes);
}

void FileList::clear() { entries.clear(); }

QString FileList::pathAt(int index) const
{
    const FileEntry &info = entries.at(index);
    return info.path + info.name;
}

} // namespace zolen
