// workbook: a month of the store read into the report tables, its sheets
// written and saved as an .xls file, or .xlsx by the extension, printing the activity log.
#include "CommandContext.h"

#include "import/StoreMonths.h"
#include "program/ActivityLog.h"
#include "program/StoreFolders.h"
#include "reports/MonthWorkbook.h"
#include "text/Translate.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace zolen {

namespace {

// Parsing comes first, then storeMonthOf resolves the key against a fresh scan of the store, and
// the month's folder goes to saveMonthWorkbook, which fills the tables and the book and writes the
// file. Bad arguments and an absent month leave as exceptions, whereas a failed build or save
// comes back as false and becomes failedExitCode. storeMonthOf and saveMonthWorkbook stand outside
// the unnamed namespace, so other source files can call them too.
struct WorkbookArguments {
    QString month;   // store key such as 2015\03; empty for the newest month
    QString output;
};

WorkbookArguments parseWorkbookArguments(const QStringList &arguments)
{
    WorkbookArguments parsed;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument != QLatin1String("--month") && argument != QLatin1String("--output"))
            throw UsageError(QStringLiteral("workbook: unknown argument ") + argument);
        // The loop counts on this call leaving i on the value; its own ++i then lands on the next
        // option.
        const QString value = optionValue(arguments, i, QStringLiteral("a value"));
        if (argument == QLatin1String("--output")) {
            parsed.output = value;
            continue;
        }
        static const QRegularExpression yearMonth(QStringLiteral("^(\\d{4})-(\\d{2})$"));
        const QRegularExpressionMatch match = yearMonth.match(value);
        if (!match.hasMatch())
            throw UsageError(QStringLiteral("--month wants YYYY-MM, not ") + value);
        // 2015-03 becomes 2015\03. The pattern checks digits only, so 2015-13 gets through here
        // and is refused by storeMonthOf when the store has no such key.
        parsed.month = match.captured(1) + QLatin1Char('\\') + match.captured(2);
    }
    if (parsed.output.isEmpty())
        throw UsageError(QStringLiteral("workbook wants --output FILE.xls or FILE.xlsx"));
    return parsed;
}

} // namespace

StoreMonth storeMonthOf(const QString &key)
{
    StoreMonths months;
    months.scan(storeRootFolder());
    const QStringList keys = months.keysNewestFirst();
    if (keys.isEmpty())
        throw Error(fillFormat(translate("Le dossier des données %s ne contient aucun mois"), {storeRootFolder()}));
    const QString wanted = key.isEmpty() ? keys.first() : key;
    // The comparison is exact, and it ensures that indexOfKey below is asked only for a key the
    // scan has listed.
    if (!keys.contains(wanted))
        throw Error(fillFormat(translate("Le dossier des données ne contient pas le mois %s"), {wanted}));
    return months.monthAt(months.indexOfKey(wanted));
}

bool saveMonthWorkbook(const QString &monthFolder, const QString &output, const RunSettings &settings)
{
    ReportTables tables;
    Workbook book;
    if (!buildMonthWorkbook(tables, book, monthFolder, settings))
        return false;
    // Only the save is guarded: an Error thrown while the tables or the book are built goes on to
    // the caller instead of the log.
    try {
        saveWorkbook(book, output);
    } catch (const Error &error) {
        logError(error.message());
        return false;
    }
    return true;
}

int runWorkbookCommand(const CommandContext &context)
{
    const WorkbookArguments arguments = parseWorkbookArguments(context.arguments);
    const QString output = QFileInfo(arguments.output).absoluteFilePath();
    return saveMonthWorkbook(storeMonthOf(arguments.month).monthPath, output, context.settings) ? 0 : failedExitCode;
}

} // namespace zolen
