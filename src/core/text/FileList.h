#pragma once
// File searches: a list of full paths, each with what the directory listing
// said about the entry at the moment of the search.
#include <QList>
#include <QString>

namespace zolen {

// Attribute bits of a search, as the callers know them from the directory
// listing. Plain files are always included; folders only with withFolders;
// hidden and system entries only with their bit.
enum : int {
    withHidden = 2,
    withSystem = 4,
    withFolders = 16,
    plainFiles = 32,
};

struct FileEntry {
    QString path; // folder of the entry, with a trailing separator
    QString name; // name as listed
    qint64 size = 0;
};

// Whether a search finds out the sizes of the files; one that does not can be much
// quicker, as a listing without them need not look at each file.
enum class FileSizes { Wanted, NotWanted };

class FileList {
public:
    // Appends the entries of folder matching mask (letter case ignored; "*"
    // and "?" wildcards; "name." matches names without extension). With
    // recurse, the sub-folders follow depth-first, unless the mask holds a
    // folder part. A missing or unreadable folder adds nothing. Sizes not wanted are 0.
    void addMatching(const QString &folder, const QString &mask, bool recurse,
                                int attributes, FileSizes sizes = FileSizes::Wanted);
    void clear();

    int count() const { return entries.size(); }
    // Full path of an entry: Path + Name.
    QString pathAt(int index) const;
    const FileEntry &entryAt(int index) const { return entries.at(index); }
    qint64 sizeAt(int index) const { return entries.at(index).size; }

private:
    QList<FileEntry> entries;
};

} // namespace zolen
