// workbook: a month of the store read into the report tables, its sheets
// written and saved as an .xls file, printing the activity log.
#include "cliContext.h"

#include "app/zolUglobal.h"
#include "import/zolUxzDirs.h"
#include "reports/zolUexcel.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The arguments are parsed into a month key and an output name, MonthFolderOf turns the key into a
// folder of the store, and that folder's data passes through the report tables into the book,
// which is then saved. Wrong arguments and an absent month are thrown to the caller; a failed
// build or save ends in ExitFailed.
struct TWorkbookArguments {
    QString Month;   // store key such as 2015\03; empty for the newest month
    QString Output;
};

TWorkbookArguments ParseWorkbookArguments(const QStringList &arguments)
{
    TWorkbookArguments parsed;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument != QLatin1String("--month") && argument != QLatin1String("--output"))
            throw ECliUsage(QStringLiteral("workbook: unknown argument ") + argument);
        // An empty value is refused, so an empty Month further on means that --month was not
        // given, not that it was given blank.
        if (i + 1 >= arguments.size() || arguments.at(i + 1).isEmpty())
            throw ECliUsage(argument + QStringLiteral(" needs a value"));
        // Steps onto the value, so that the loop's ++i goes on to the next option. A repeated
        // option overwrites the earlier value.
        const QString value = arguments.at(++i);
        if (argument == QLatin1String("--output")) {
            parsed.Output = value;
            continue;
        }
        // Static, so the pattern is built once for all calls. The anchors make it cover the whole
        // value: 2015-3 is refused.
        static const QRegularExpression yearMonth(QStringLiteral("^(\\d{4})-(\\d{2})$"));
        const QRegularExpressionMatch match = yearMonth.match(value);
        if (!match.hasMatch())
            throw ECliUsage(QStringLiteral("--month wants YYYY-MM, not ") + value);
        parsed.Month = match.captured(1) + QLatin1Char('\\') + match.captured(2);
    }
    if (parsed.Output.isEmpty())
        throw ECliUsage(QStringLiteral("workbook wants --output FILE.xls"));
    return parsed;
}

// The month folder of the store for a key, or the newest month's for none.
QString MonthFolderOf(const QString &key)
{
    TxzDirs months;
    months.Scan(DataFolder());
    const QStringList keys = months.KeysNewestFirst();
    if (keys.isEmpty())
        throw EZolError(QStringLiteral("the store holds no month: ") + DataFolder());
    // The list is known not to be empty here, so first() is valid, and it is the newest month
    // because of the list's order.
    const QString wanted = key.isEmpty() ? keys.first() : key;
    if (!keys.contains(wanted))
        throw EZolError(QStringLiteral("the store holds no month ") + wanted);
    return months.GetDir(months.IndexOfKey(wanted)).MonthPath;
}

} // namespace

int CliWorkbook(const TCliContext &context)
{
    const TWorkbookArguments arguments = ParseWorkbookArguments(context.Arguments);
    // A relative name is resolved against the current folder of the process.
    const QString output = QFileInfo(arguments.Output).absoluteFilePath();
    const QString folder = MonthFolderOf(arguments.Month);
    TreportTables tables;
    Workbook book;
    if (!BuildMonthWorkbook(tables, book, folder))
        return ExitFailed;
    // Only a failed save is logged here; an EZolError from the build above passes to the caller.
    try {
        BookSaveToFile(book, output);
    } catch (const EZolError &error) {
        LogError(error.message());
        return ExitFailed;
    }
    return 0;
}
