// zolen-cli: the core's work from the command line, for batch use and tests.
#include "cliContext.h"

#include "app/utiUglobal.h"
#include "app/zolUglobal.h"
#include "settings/utiUIniFiles.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

struct TCliCommand {
    const char *Name;
    const char *Arguments;
    const char *Summary;
    int (*Run)(const TCliContext &);
};

const TCliCommand Commands[] = {
    {"months", "", "the store's months, newest first: KEY<TAB>CAPTION", CliMonths},
    {"import", "(--card FOLDER | --drive VOLUME) [--all-dirs]",
     "copy the card's new files into the store, printing the log", CliImport},
    {"workbook", "[--month YYYY-MM] --output FILE.xls",
     "save a month's workbook (default: the newest month), printing the log", CliWorkbook},
};

constexpr int modelCount = 7;

void PrintHelp(QTextStream &out)
{
    out << "usage: zolen-cli [--home DIR] [--model N] [--set KEY=VALUE]... COMMAND [ARGUMENTS]\n"
           "  --home DIR       use DIR as the program folder (settings, store, translations)\n"
           "  --model N        register model 1 to 7 for this run only\n"
           "  --set KEY=VALUE  read KEY of the settings file as VALUE (the file is never written)\n"
           "commands:\n";
    for (const TCliCommand &command : Commands) {
        const QString call = QString::fromUtf8(command.Name) + QLatin1Char(' ')
            + QString::fromUtf8(command.Arguments);
        out << "  " << call.trimmed().leftJustified(20) << ' ' << command.Summary << '\n';
    }
}

QString OptionValue(const QStringList &arguments, qsizetype &index)
{
    if (index + 1 >= arguments.size())
        throw ECliUsage(arguments.at(index) + QStringLiteral(" needs a value"));
    return arguments.at(++index);
}

// Options come before the command; everything after it belongs to the command.
// False when help was asked for.
bool ParseArguments(const QStringList &arguments, TCliContext &context)
{
    qsizetype i = 0;
    for (; i < arguments.size() && arguments.at(i).startsWith(QLatin1Char('-')); ++i) {
        const QString &option = arguments.at(i);
        if (option == QLatin1String("--help") || option == QLatin1String("-h")) {
            return false;
        } else if (option == QLatin1String("--home")) {
            context.Home = OptionValue(arguments, i);
        } else if (option == QLatin1String("--model")) {
            const QString value = OptionValue(arguments, i);
            bool ok = false;
            context.Model = value.toInt(&ok);
            if (!ok || context.Model < 1 || context.Model > modelCount)
                throw ECliUsage(QStringLiteral("--model wants a number from 1 to 7, not ") + value);
        } else if (option == QLatin1String("--set")) {
            const QString value = OptionValue(arguments, i);
            const qsizetype equals = value.indexOf(QLatin1Char('='));
            if (equals < 1)
                throw ECliUsage(QStringLiteral("--set wants KEY=VALUE, not ") + value);
            context.Overrides.append({value.left(equals), value.mid(equals + 1)});
        } else {
            throw ECliUsage(QStringLiteral("unknown option ") + option);
        }
    }
    if (i == arguments.size())
        throw ECliUsage(QStringLiteral("no command given (see --help)"));
    context.Command = arguments.at(i);
    context.Arguments = arguments.mid(i + 1);
    return true;
}

const TCliCommand &FindCommand(const QString &name)
{
    for (const TCliCommand &command : Commands) {
        if (name == QLatin1String(command.Name))
            return command;
    }
    throw ECliUsage(QStringLiteral("unknown command ") + name + QStringLiteral(" (see --help)"));
}

// The program's start-up state, as the window program sets it before its first window.
void StartUp(const TCliContext &context)
{
    if (!context.Home.isEmpty()) {
        const QFileInfo home(context.Home);
        if (!home.isDir())
            throw ECliUsage(QStringLiteral("--home: no such folder ") + context.Home);
        SetProgramFolder(home.absoluteFilePath());
    }
    for (const auto &[key, value] : context.Overrides)
        SetProgramIniOverride(key, value);
    LoadOptions();
    LoadCurrentModel();
    if (context.Model != 0)
        CurrentModel = context.Model;
    SetLogSink([](const QString &line) { CliOut() << line << Qt::endl; });
}

} // namespace

QTextStream &CliOut()
{
    static QTextStream out(stdout);
    return out;
}

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream err(stderr);
    try {
        TCliContext context;
        if (!ParseArguments(application.arguments().mid(1), context)) {
            PrintHelp(CliOut());
            return 0;
        }
        const TCliCommand &command = FindCommand(context.Command);
        StartUp(context);
        const int code = command.Run(context);
        CliOut().flush();
        return code;
    } catch (const ECliUsage &error) {
        CliOut().flush();
        err << "zolen-cli: " << error.message() << Qt::endl;
        return ExitUsage;
    } catch (const EZolError &error) {
        CliOut().flush();
        err << "zolen-cli: " << error.message() << Qt::endl;
        return ExitFailed;
    } catch (const std::exception &error) {
        CliOut().flush();
        err << "zolen-cli: " << error.what() << Qt::endl;
        return ExitFailed;
    }
}
