// journals and journal: the store's electronic journals, listed or shown.
#include "CommandContext.h"

#include "journals/JournalList.h"
#include "journals/JournalText.h"
#include "program/StoreFolders.h"
#include "text/Translate.h"

namespace zolen {

// Prints one line a journal, its item text, a tab and its file name, in the order the scan left
// them. The name is what the journal command takes as its argument. An empty store prints nothing
// and still returns 0.
int runJournalsCommand(const CommandContext &context)
{
    if (!context.arguments.isEmpty())
        throw UsageError(QStringLiteral("journals takes no arguments"));
    JournalList journals;
    journals.scan(storeRootFolder(), context.settings.model);
    QTextStream &out = cliOut();
    for (int i = 0; i < journals.count(); ++i)
        out << JournalList::itemText(journals.entry(i).date, context.settings.model) << '\t'
            << journals.entry(i).name << '\n';
    return 0;
}

// Scans the store as the listing does, under the same model, and looks the name up there. An
// unknown name and an unreadable file both raise Error, so nothing is printed unless the whole
// text was read.
int runJournalCommand(const CommandContext &context)
{
    if (context.arguments.size() != 1)
        throw UsageError(QStringLiteral("journal wants one file name (see the journals command)"));
    // Only a journal of the listing is shown: the name never becomes a path of its own.
    const QString &name = context.arguments.first();
    JournalList journals;
    journals.scan(storeRootFolder(), context.settings.model);
    const int index = journals.indexOfName(name);
    if (index < 0)
        throw Error(fillFormat(translate("Le dossier des données %s ne contient pas le journal %s"),
                               {storeRootFolder(), name}));
    QString text;
    // The path comes from the scanned entry, not from the argument.
    if (!readJournalText(journals.entry(index).path, text))
        throw Error(fillFormat(translate("Impossible de lire le journal %s"), {journals.entry(index).path}));
    cliOut() << text << '\n';
    return 0;
}

} // namespace zolen
