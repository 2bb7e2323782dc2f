#pragma once
// What the commands of zolen-cli share: the parsed command line, the usage
// error and the output stream. Each command lives in its own file and is
// listed in the table of main.cpp.
#include "import/StoreMonths.h"
#include "program/RunSettings.h"
#include "text/TextHelpers.h"

#include <QDate>
#include <QPair>
#include <QStringList>
#include <QTextStream>

namespace zolen {


struct CommandContext {
    QString homeFolder;                               // --home, empty for the program's own folder
    int model = 0;                              // --model, 0 when not given
    QList<QPair<QString, QString>> overrides;   // --set KEY=VALUE, in order
    QString command;
    QStringList arguments;                      // what follows the command
    RunSettings settings;                       // the settings file's, with --model and --set
};

// Exit codes: 0 done, 1 the work failed (the log or stderr says why), 2 bad arguments.
constexpr int failedExitCode = 1;
constexpr int usageExitCode = 2;

// Bad arguments: one line on stderr and exit code 2.
class UsageError : public Error {
public:
    using Error::Error;
};

// Standard output (UTF-8): results and log lines.
QTextStream &cliOut();
// UTF-8 bytes to standard output, after what cliOut() holds.
void writeOut(QByteArrayView utf8);

// The value that follows the option at i, which moves onto it; raises UsageError
// ("--card needs a folder", what being "a folder") when none or an empty one follows.
QString optionValue(const QStringList &arguments, qsizetype &i, const QString &what);
// The day of an option's value YYYY-MM-DD; raises UsageError for any other form.
QDate parseDayArgument(const QString &option, const QString &value);

// The store's month of a key such as 2015\03, or its newest month for none;
// raises Error when the store holds no such month.
StoreMonth storeMonthOf(const QString &key);
// Builds the month's workbook and saves it (atomically); false when either failed (logged).
bool saveMonthWorkbook(const QString &monthFolder, const QString &output, const RunSettings &settings);

// One per command file.
int runMonthsCommand(const CommandContext &context);
int runImportCommand(const CommandContext &context);
int runWorkbookCommand(const CommandContext &context);
int runJournalsCommand(const CommandContext &context);
int runJournalCommand(const CommandContext &context);
int runDemoDataCommand(const CommandContext &context);
int runSearchCommand(const CommandContext &context);
int runWatchCommand(const CommandContext &context);

} // namespace zolen
