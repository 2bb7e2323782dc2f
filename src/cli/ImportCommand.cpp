// import: one import run from a card folder, or from a volume on which the
// card folder is looked for, printing the activity log.
#include "CommandContext.h"

#include "import/CardImport.h"
#include "program/StoreFolders.h"
#include "text/ProgramFolder.h"

#include <QDir>

namespace zolen {

namespace {

struct ImportArguments {
    QString card;
    QString drive;
    bool readAllFolders = false;
};

ImportArguments parseImportArguments(const QStringList &arguments)
{
    ImportArguments parsed;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--all-dirs")) {
            parsed.readAllFolders = true;
        } else if (argument == QLatin1String("--card") || argument == QLatin1String("--drive")) {
            (argument == QLatin1String("--card") ? parsed.card : parsed.drive) =
                optionValue(arguments, i, QStringLiteral("a folder"));
        } else {
            throw UsageError(QStringLiteral("import: unknown argument ") + argument);
        }
    }
    if (parsed.card.isEmpty() == parsed.drive.isEmpty())
        throw UsageError(QStringLiteral("import wants either --card FOLDER or --drive VOLUME"));
    return parsed;
}

} // namespace

int runImportCommand(const CommandContext &context)
{
    const ImportArguments arguments = parseImportArguments(context.arguments);
    CardImport page;
    page.prepare(QString(), context.settings.options);
    page.drive = arguments.drive; // given by the caller: taken even when it is no mounted volume
    if (arguments.readAllFolders)
        page.readAllFolders = true;
    if (!arguments.card.isEmpty()) {
        page.cardFolder = withSlash(QDir::toNativeSeparators(arguments.card));
    } else {
        page.firstDetection = false; // the volume is given: no search
        page.detectCard(context.settings);
        if (page.cardState != CardState::Found)
            return failedExitCode;
    }
    return page.importHoldingStore(context.settings) ? 0 : failedExitCode;
}

} // namespace zolen
