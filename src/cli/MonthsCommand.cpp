// months: the store's month folders, newest first, as KEY<TAB>CAPTION.
#include "CommandContext.h"

#include "import/StoreMonths.h"
#include "program/StoreFolders.h"

namespace zolen {

int runMonthsCommand(const CommandContext &context)
{
    if (!context.arguments.isEmpty())
        throw UsageError(QStringLiteral("months takes no arguments"));
    StoreMonths dirs;
    dirs.scan(storeRootFolder());
    QTextStream &out = cliOut();
    for (const QString &key : dirs.keysNewestFirst())
        out << key << '\t' << dirs.monthAt(dirs.indexOfKey(key)).caption << '\n';
    return 0;
}

} // namespace zolen
