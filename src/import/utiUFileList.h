#pragma once
// File searches: a list of full paths, each with what the directory listing
// said about the entry at the moment of the search.
#include <QList>
#include <QString>

// Attribute bits of a search, as the callers know them from the directory
// listing. Plain files are always included; folders only with faDirectory;
// hidden and system entries only with their bit.
enum : int {
    faHidden = 2,
    faSysFile = 4,
    faDirectory = 16,
    faArchive = 32,
};

struct TOneFileInfo {
    QString Path; // folder of the entry, with a trailing separator
    QString Name; // name as listed
    qint64 Size = 0;
};

class TFileList {
public:
    // Appends the entries of folder matching mask (letter case ignored; "*"
    // and "?" wildcards; "name." matches names without extension). With
    // recurse, the sub-folders follow depth-first, unless the mask holds a
    // folder part. A missing or unreadable folder adds nothing.
    void AddFullFilesInPathMask(const QString &folder, const QString &mask, bool recurse,
                                int attributes);
    void Clear();

    int Count() const { return entries.size(); }
    // Full path of an entry: Path + Name.
    QString Strings(int index) const;
    const TOneFileInfo &Info(int index) const { return entries.at(index); }
    qint64 SizeofFile(int index) const { return entries.at(index).Size; }

private:
    QList<TOneFileInfo> entries;
};
