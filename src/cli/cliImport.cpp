// import: one import run from a card folder, or from a volume on which the
// card folder is looked for, printing the activity log.
#include "cliContext.h"

#include "app/utiUglobal.h"
#include "import/zolUcardImport.h"

#include <QDir>

namespace {

// The arguments become the state of one TCardImport, whose ImportFiles then does the work. A card
// folder is set directly and skips detection; a volume has to pass DetectCard with the state
// Found, or the command ends with ExitFailed.
struct TImportArguments {
    QString Card;
    QString Drive;
    bool AllDirs = false;
};

TImportArguments ParseImportArguments(const QStringList &arguments)
{
    TImportArguments parsed;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--all-dirs")) {
            parsed.AllDirs = true;
        } else if (argument == QLatin1String("--card") || argument == QLatin1String("--drive")) {
            // An empty folder is refused here, so an empty field after the loop can only mean that
            // its option was not given.
            if (i + 1 >= arguments.size() || arguments.at(i + 1).isEmpty())
                throw ECliUsage(argument + QStringLiteral(" needs a folder"));
            (argument == QLatin1String("--card") ? parsed.Card : parsed.Drive) = arguments.at(++i);
        } else {
            throw ECliUsage(QStringLiteral("import: unknown argument ") + argument);
        }
    }
    // Equal emptiness means that both or neither were given; exactly one of the two must be.
    if (parsed.Card.isEmpty() == parsed.Drive.isEmpty())
        throw ECliUsage(QStringLiteral("import wants either --card FOLDER or --drive VOLUME"));
    return parsed;
}

} // namespace

int CliImport(const TCliContext &context)
{
    const TImportArguments arguments = ParseImportArguments(context.Arguments);
    TCardImport page;
    page.InitFrame(arguments.Drive);
    // Set only when asked for; without --all-dirs the page keeps the value it already has.
    if (arguments.AllDirs)
        page.AllDirs = true;
    if (!arguments.Card.isEmpty()) {
        page.CardFolder = WithSlash(QDir::toNativeSeparators(arguments.Card));
    } else {
        page.FirstDetection = false; // the volume is given: no search
        page.DetectCard();
        if (page.State != TCardState::Found)
            return ExitFailed;
    }
    return page.ImportFiles() ? 0 : ExitFailed;
}
