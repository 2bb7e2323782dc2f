// demo-data: the sample register files of a demonstration installation for a
// range of days, written below the program folder as the generator window does.
#include "CommandContext.h"

#include "demo/DemoDataGenerator.h"
#include "text/ProgramFolder.h"

namespace zolen {

namespace {

struct DemoDataArguments {
    QDate from;
    QDate to;
    QString language = QStringLiteral("FR");
};

// Raises UsageError at the first bad argument, before anything is generated. An option given twice
// keeps its last value.
DemoDataArguments parseDemoDataArguments(const QStringList &arguments)
{
    DemoDataArguments parsed;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument != QLatin1String("--from") && argument != QLatin1String("--to")
            && argument != QLatin1String("--lang"))
            throw UsageError(QStringLiteral("demo-data: unknown argument ") + argument);
        // This moves i onto the value; argument still refers to the option's own element, so the
        // tests and messages below go on naming the option.
        const QString value = optionValue(arguments, i, QStringLiteral("a value"));
        if (argument == QLatin1String("--from")) {
            parsed.from = parseDayArgument(argument, value);
        } else if (argument == QLatin1String("--to")) {
            parsed.to = parseDayArgument(argument, value);
        } else {
            // The comparison is case-sensitive: fr is refused.
            if (!QStringList{"FR", "NL", "DE"}.contains(value))
                throw UsageError(QStringLiteral("--lang wants FR, NL or DE, not ") + value);
            parsed.language = value;
        }
    }
    // A QDate never assigned is invalid, which is how a missing --from or --to shows up here.
    if (!parsed.from.isValid() || !parsed.to.isValid())
        throw UsageError(QStringLiteral("demo-data wants --from YYYY-MM-DD and --to YYYY-MM-DD"));
    // Equal days pass and ask for a single day.
    if (parsed.from > parsed.to)
        throw UsageError(QStringLiteral("demo-data: --from comes after --to"));
    return parsed;
}

} // namespace

int runDemoDataCommand(const CommandContext &context)
{
    const DemoDataArguments arguments = parseDemoDataArguments(context.arguments);
    zolen::DemoDataGenerator generator(programFolder(), arguments.language);
    // The callback prints the day it is handed, 2015-03-01 as 01-03-15; Qt::endl flushes, so the
    // line shows at once during a long run.
    generator.generateDays(arguments.from, arguments.to, [](const QDate &day) {
        cliOut() << day.toString(QStringLiteral("dd-MM-yy")) << Qt::endl;
    });
    return 0;
}

} // namespace zolen
