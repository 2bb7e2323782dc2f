/*
 * Gives the import loops their check for a vanished card, their progress step and their lookup of
 * files already stored.
 */
#include "import/zolUimportRun.h"

#include "common/utiUStrings.h"
#include "import/utiUFileList.h"
#include "localisation/utiULocaTraduc.h"

#include <QFileInfo>

void CheckCardPresent(const TImportRun &run)
{
    if (!QFileInfo(run.CardFolder).isDir())
        throw EZolError(Format(Translate("La carte flash n'est plus accessible: %s"),
                               {run.CardFolder}));
}

void NextFile(int position)
{
    ProgressPosition(TProgressBar::Files, position);
    LetWindowBreathe();
}

TStoreIndex::TStoreIndex(const TFileList &store)
{
    // A multi-hash keeps every size when several names become equal in capitals.
    for (int i = 0; i < store.Count(); ++i)
        sizes.insert(store.Info(i).Name.toUpper(), store.SizeofFile(i));
}

bool TStoreIndex::Holds(const QString &upperName, qint64 size) const
{
    // Equal keys stand next to each other, so the walk ends at the first different name.
    for (auto it = sizes.constFind(upperName); it != sizes.cend() && it.key() == upperName; ++it)
        if (it.value() == size)
            return true;
    return false;
}
