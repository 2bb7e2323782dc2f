// zolen-cli: the core's work from the command line, for batch use and tests.
#include "CommandContext.h"

#include "localisation/Translator.h"
#include "program/ActivityLog.h"
#include "program/RegisterModels.h"
#include "settings/IniFile.h"
#include "text/ProgramFolder.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace zolen {

namespace {

// The options before the command name are parsed, the command is looked up in a table, the
// program's state is set up and the remaining arguments go to the command's function, whose result
// becomes the exit code. The lookup comes before startUp, so an unknown command fails before any
// settings are read. Errors travel as exceptions up to main, which turns them into a line on
// stderr and an exit code. Text results and log lines share the stream of cliOut, which is flushed
// before anything is written past it.
struct CommandEntry {
    const char *name;
    const char *arguments;
    const char *summary;
    int (*run)(const CommandContext &);
};

// Both the help text and findCommand read this table, so a new command needs only its row here.
// The first matching name wins, so names must differ.
const CommandEntry commands[] = {
    {"months", "", "the store's months, newest first: KEY<TAB>CAPTION", runMonthsCommand},
    {"import", "(--card FOLDER | --drive VOLUME) [--all-dirs]",
     "copy the card's new files into the store, printing the log", runImportCommand},
    {"workbook", "[--month YYYY-MM] --output FILE.xls|FILE.xlsx",
     "save a month's workbook (default: the newest month) in the type of the file's extension, printing the log",
     runWorkbookCommand},
    {"journals", "", "the store's journals, newest first: DAY<TAB>FILE", runJournalsCommand},
    {"journal", "FILE", "one journal of the store as text", runJournalCommand},
    {"search", "TEXT [--from YYYY-MM-DD] [--to YYYY-MM-DD]",
     "the journal lines holding TEXT (letter case ignored), newest day first: DAY<TAB>FILE<TAB>LINE NUMBER<TAB>LINE",
     runSearchCommand},
    {"demo-data", "--from YYYY-MM-DD --to YYYY-MM-DD [--lang FR|NL|DE]",
     "write the sample files of a demonstration installation below the program folder", runDemoDataCommand},
    {"watch", "[--once] [--output-folder DIR]",
     "wait for cards and import each that is plugged in; with --output-folder save the newest month "
     "there as YYYY-MM.xls; --once ends after the first card, SIGINT or SIGTERM end it",
     runWatchCommand},
};

// The help text and the message for a bad --model spell out 7 themselves and have to change
// together with this.
constexpr int modelCount = 7;

void printHelp(QTextStream &out)
{
    out << "usage: zolen-cli [--home DIR] [--model N] [--set KEY=VALUE]... COMMAND [ARGUMENTS]\n"
           "  --home DIR       use DIR as the program folder (settings, store, translations)\n"
           "  --model N        register model 1 to 7 for this run only\n"
           "  --set KEY=VALUE  read KEY of the settings file as VALUE (the file is never written)\n"
           "commands:\n";
    for (const CommandEntry &command : commands) {
        // Trimming drops the blank left behind a command without arguments. Calls shorter than 20
        // characters are padded to that width; longer ones are not cut and push their summary to
        // the right.
        const QString call = QString::fromUtf8(command.name) + QLatin1Char(' ')
            + QString::fromUtf8(command.arguments);
        out << "  " << call.trimmed().leftJustified(20) << ' ' << command.summary << '\n';
    }
}

// Leaves index on the value, so that the caller's loop steps past it. The value is taken as it
// stands, even when it starts with a dash.
QString optionValue(const QStringList &arguments, qsizetype &index)
{
    if (index + 1 >= arguments.size())
        throw UsageError(arguments.at(index) + QStringLiteral(" needs a value"));
    return arguments.at(++index);
}

// Options come before the command; everything after it belongs to the command.
// False when help was asked for.
bool parseArguments(const QStringList &arguments, CommandContext &context)
{
    qsizetype i = 0;
    // The first argument without a leading dash ends the loop: in "--model 3 import --all-dirs",
    // --all-dirs is left for the command.
    for (; i < arguments.size() && arguments.at(i).startsWith(QLatin1Char('-')); ++i) {
        const QString &option = arguments.at(i);
        if (option == QLatin1String("--help") || option == QLatin1String("-h")) {
            return false;
        } else if (option == QLatin1String("--home")) {
            context.homeFolder = optionValue(arguments, i);
        } else if (option == QLatin1String("--model")) {
            const QString value = optionValue(arguments, i);
            bool ok = false;
            context.model = value.toInt(&ok);
            // 0 has to be refused, since startUp reads a model of 0 as not given.
            if (!ok || context.model < 1 || context.model > modelCount)
                throw UsageError(QStringLiteral("--model wants a number from 1 to 7, not ") + value);
        } else if (option == QLatin1String("--set")) {
            const QString value = optionValue(arguments, i);
            // Only the first equals sign separates: A=b=c gives the key A and the value b=c. A
            // missing sign (-1) and an empty key (0) both fall below 1 and are refused, while an
            // empty value is accepted.
            const qsizetype equals = value.indexOf(QLatin1Char('='));
            if (equals < 1)
                throw UsageError(QStringLiteral("--set wants KEY=VALUE, not ") + value);
            context.overrides.append({value.left(equals), value.mid(equals + 1)});
        } else {
            throw UsageError(QStringLiteral("unknown option ") + option);
        }
    }
    if (i == arguments.size())
        throw UsageError(QStringLiteral("no command given (see --help)"));
    context.command = arguments.at(i);
    context.arguments = arguments.mid(i + 1);
    return true;
}

// The match is exact, letter case included. The reference points into the static table and stays
// valid for the whole run.
const CommandEntry &findCommand(const QString &name)
{
    for (const CommandEntry &command : commands) {
        if (name == QLatin1String(command.name))
            return command;
    }
    throw UsageError(QStringLiteral("unknown command ") + name + QStringLiteral(" (see --help)"));
}

// The program's start-up state, as the window program sets it before its first window.
void startUp(CommandContext &context)
{
    if (!context.homeFolder.isEmpty()) {
        const QFileInfo home(context.homeFolder);
        if (!home.isDir())
            throw UsageError(QStringLiteral("--home: no such folder ") + context.homeFolder);
        // Comes before the settings and translations are read below, because they are looked for
        // in the program folder.
        setProgramFolder(home.absoluteFilePath());
    }
    // The overrides are in place before the options and the model are loaded, so that those reads
    // can already see them.
    for (const auto &[key, value] : context.overrides)
        setProgramIniOverride(key, value);
    translator.loadStoredLanguage(translationFile());
    context.settings.options = loadOptions();
    // A model from the command line wins over the stored one.
    context.settings.model = context.model != 0 ? context.model : loadCurrentModel();
    // Qt::endl flushes after each line, so a long run shows its log as it goes.
    setLogSink([](const QString &line) { cliOut() << line << Qt::endl; });
}

} // namespace

QTextStream &cliOut()
{
    static QTextStream out(stdout);
    return out;
}

void writeOut(QByteArrayView utf8)
{
    // The bytes below bypass the stream's buffer; text still waiting there would otherwise come
    // out after them.
    cliOut().flush();
    std::fwrite(utf8.data(), 1, size_t(utf8.size()), stdout);
}

} // namespace zolen

using namespace zolen;

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    // The same data folder as the window program's, when installed.
    QCoreApplication::setApplicationName(QStringLiteral("Zolen"));
    QTextStream err(stderr);
    // Handlers are tried from top to bottom, so bad arguments reach usageExitCode before the more
    // general handlers can claim them.
    try {
        CommandContext context;
        // Help ends the run before startUp; mid(1) drops the program's own name.
        if (!parseArguments(application.arguments().mid(1), context)) {
            printHelp(cliOut());
            return 0;
        }
        const CommandEntry &command = findCommand(context.command);
        startUp(context);
        const int code = command.run(context);
        cliOut().flush();
        return code;
    } catch (const UsageError &error) {
        // Results written so far come out before the error line.
        cliOut().flush();
        err << "zolen-cli: " << error.message() << Qt::endl;
        return usageExitCode;
    } catch (const Error &error) {
        cliOut().flush();
        err << "zolen-cli: " << error.message() << Qt::endl;
        return failedExitCode;
    } catch (const std::exception &error) {
        cliOut().flush();
        err << "zolen-cli: " << error.what() << Qt::endl;
        return failedExitCode;
    }
}
