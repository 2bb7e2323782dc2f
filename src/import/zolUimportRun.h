#pragma once
// What one import run reads and gives back, shared by the three register
// families, and the test by which a card file counts as already imported.
#include <QMultiHash>
#include <QString>

#include "app/zolUglobal.h"

class TFileList;

struct TImportRun {
    QString CardFolder;    // drive + SourceFolder, with a trailing separator
    bool AllDirs = false;  // "Forcer la relecture de tous les répertoires"
    int CopiedCount = 0;   // files copied or converted in this run
};

// Raises EZolError when the card folder has gone (the card was pulled out):
// a failed listing or copy must not pass for "nothing new".
void CheckCardPresent(const TImportRun &run);

// One step of a file loop: the bar moves and the window breathes.
void NextFile(int position);

// Store files by name in capitals, for the name-and-size test.
class TStoreIndex {
public:
    explicit TStoreIndex(const TFileList &store);
    bool Holds(const QString &upperName, qint64 size) const;

private:
    QMultiHash<QString, qint64> sizes;
};
