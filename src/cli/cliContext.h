#pragma once
// What the commands of zolen-cli share: the parsed command line, the usage
// error and the output stream. Each command lives in its own file and is
// listed in the table of main.cpp.
#include "common/utiUStrings.h"

#include <QPair>
#include <QStringList>
#include <QTextStream>

struct TCliContext {
    QString Home;                               // --home, empty for the program's own folder
    int Model = 0;                              // --model, 0 when not given
    QList<QPair<QString, QString>> Overrides;   // --set KEY=VALUE, in order
    QString Command;
    QStringList Arguments;                      // what follows the command
};

// Exit codes: 0 done, 1 the work failed (the log or stderr says why), 2 bad arguments.
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

// Bad arguments: one line on stderr and exit code 2.
class ECliUsage : public EZolError {
public:
    using EZolError::EZolError;
};

// Standard output (UTF-8): results and log lines.
QTextStream &CliOut();

// One per command file.
int CliMonths(const TCliContext &context);
int CliImport(const TCliContext &context);
int CliWorkbook(const TCliContext &context);
