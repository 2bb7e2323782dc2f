// search: the journal lines of the store that hold a text, newest day first, one
// line a match: DAY<TAB>FILE<TAB>LINE NUMBER<TAB>LINE.
#include "CommandContext.h"

#include "journals/JournalList.h"
#include "journals/JournalSearch.h"
#include "program/StoreFolders.h"

namespace zolen {

namespace {

JournalQuery parseSearchArguments(const QStringList &arguments)
{
    JournalQuery query;
    bool textGiven = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--from") || argument == QLatin1String("--to")) {
            const QDate day = parseDayArgument(argument, optionValue(arguments, i, QStringLiteral("a day")));
            (argument == QLatin1String("--from") ? query.from : query.to) = day;
        } else if (!textGiven) {
            query.text = argument;
            textGiven = true;
        } else {
            throw UsageError(QStringLiteral("search: unknown argument ") + argument);
        }
    }
    if (query.text.isEmpty())
        throw UsageError(QStringLiteral("search wants a text"));
    if (query.from.isValid() && query.to.isValid() && query.from > query.to)
        throw UsageError(QStringLiteral("search: --from comes after --to"));
    return query;
}

} // namespace

int runSearchCommand(const CommandContext &context)
{
    const JournalQuery query = parseSearchArguments(context.arguments);
    JournalList journals;
    journals.scan(storeRootFolder(), context.settings.model);
    QTextStream &out = cliOut();
    QString journal; // the day and the file of the journal being searched
    int journalIndex = -1;
    QString printed;
    searchJournals(journals, query, [&](const JournalMatch &match) {
        if (match.journal != journalIndex) {
            journalIndex = match.journal;
            journal = JournalList::itemText(journals.entry(match.journal).date, context.settings.model) + QLatin1Char('\t')
                + journals.entry(match.journal).name + QLatin1Char('\t');
        }
        // One line a write: a busy store can match a hundred thousand lines.
        printed = journal;
        printed += QString::number(match.lineNumber) + QLatin1Char('\t') + match.line + QLatin1Char('\n');
        out << printed;
    });
    return 0;
}

} // namespace zolen
