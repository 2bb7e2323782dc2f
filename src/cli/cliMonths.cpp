// months: the store's month folders, newest first, as KEY<TAB>CAPTION.
#include "cliContext.h"

#include "app/zolUglobal.h"
#include "import/zolUxzDirs.h"

// Scans the store afresh and looks up each caption by its key's index; a store without months
// prints nothing and still returns 0.
int CliMonths(const TCliContext &context)
{
    if (!context.Arguments.isEmpty())
        throw ECliUsage(QStringLiteral("months takes no arguments"));
    TxzDirs dirs;
    dirs.Scan(DataFolder());
    QTextStream &out = CliOut();
    for (const QString &key : dirs.KeysNewestFirst())
        out << key << '\t' << dirs.GetDir(dirs.IndexOfKey(key)).Caption << '\n';
    return 0;
}
