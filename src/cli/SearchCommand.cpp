// search: the journal lines of the store that hold a text, newest day first, one
// line a match: DAY<TAB>FILE<TAB>LINE NUMBER<TAB>LINE.
#include "CommandContext.h"

#include "journals/JournalList.h"
#include "journals/JournalSearch.h"
#include "program/StoreFolders.h"
#include "text/TextFiles.h"

#include <algorithm>
#include <charconv>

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
    // A busy store matches a hundred thousand lines: they go out as UTF-8 bytes
    // made straight from the journal's, a large block a write.
    constexpr qsizetype block = 256 * 1024;
    QByteArray printed;
    printed.reserve(2 * block);
    searchJournalHits(journals, query, [&](const JournalHits &hits) {
        const JournalEntry &entry = journals.entry(hits.journal);
        const QByteArray journal = (JournalList::itemText(entry.date, context.settings.model) + QLatin1Char('\t')
                                    + entry.name + QLatin1Char('\t')).toUtf8();
        // Room for the longest the lines can take: a line number has ten digits at
        // most, a byte three of UTF-8; given back once they are written.
        const qsizetype start = printed.size();
        printed.resize(start + qsizetype(hits.lines.size()) * (journal.size() + 12) + 3 * hits.bytes.size());
        char *out = printed.data() + start;
        for (size_t i = 0; i < hits.lines.size(); ++i) {
            out = std::copy(journal.cbegin(), journal.cend(), out);
            out = std::to_chars(out, out + 10, hits.lines[i].number).ptr;
            *out++ = '\t';
            out = writeAnsiAsUtf8(hits.line(i), out);
            *out++ = '\n';
        }
        printed.resize(out - printed.constData());
        if (printed.size() >= block) {
            writeOut(printed);
            printed.resize(0);
        }
    });
    writeOut(printed);
    return 0;
}

} // namespace zolen
