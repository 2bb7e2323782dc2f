/*
 * Checks that the card is still there and looks up store files by name and size.
 */
#include "ImportRun.h"

#include "text/FileList.h"
#include "text/TextHelpers.h"
#include "text/Translate.h"

#include <QFileInfo>

namespace zolen {

void checkCardPresent(const ImportRun &run)
{
    if (!QFileInfo(run.cardFolder).isDir())
        throw Error(fillFormat(translate("La carte flash n'est plus accessible: %s"),
                               {run.cardFolder}));
}

StoreIndex::StoreIndex(const FileList &store)
{
    // Names that differ only in letter case share one key, and each keeps its own size.
    for (int i = 0; i < store.count(); ++i)
        sizes.insert(store.entryAt(i).name.toUpper(), store.sizeAt(i));
}

bool StoreIndex::holds(const QString &upperName, qint64 size) const
{
    // Equal keys lie next to each other in the hash, so the walk can stop at the first other key.
    for (auto it = sizes.constFind(upperName); it != sizes.cend() && it.key() == upperName; ++it)
        if (it.value() == size)
            return true;
    return false;
}

} // namespace zolen
