#pragma once
// What one import run reads and gives back, shared by the three register
// families, and the test by which a card file counts as already imported.
#include "program/RunSettings.h"

#include <QMultiHash>
#include <QString>

namespace zolen {

class FileList;

struct ImportRun {
    RunSettings settings;  // as the run started
    QString cardFolder;    // drive + cardFolderOfModel, with a trailing separator
    bool readAllFolders = false;  // "Forcer la relecture de tous les répertoires"
    int copiedCount = 0;   // files copied or converted in this run
    int failedCount = 0;   // new files whose copy failed (a full or read-only store)
};

// Raises Error when the card folder has gone (the card was pulled out):
// a failed listing or copy must not pass for "nothing new".
void checkCardPresent(const ImportRun &run);

// Store files by name in capitals, for the name-and-size test.
class StoreIndex {
public:
    explicit StoreIndex(const FileList &store);
    bool holds(const QString &upperName, qint64 size) const;

private:
    QMultiHash<QString, qint64> sizes;
};

} // namespace zolen
