// watch: waits for cards. Each volume that appears holding the model's card folder
// is imported and, with --output-folder, the store's newest month is saved there as
// YYYY-MM.xls. A card already there at the start is left alone.
#include "CommandContext.h"

#include "import/CardImport.h"
#include "import/VolumeWatch.h"
#include "program/ActivityLog.h"
#include "program/StopSignals.h"
#include "text/Translate.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>

namespace zolen {

namespace {

struct WatchArguments {
    bool once = false;
    QString outputFolder; // empty: no workbook saved
};

WatchArguments parseWatchArguments(const QStringList &arguments)
{
    WatchArguments parsed;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--once")) {
            parsed.once = true;
        } else if (argument == QLatin1String("--output-folder")) {
            const QFileInfo folder(optionValue(arguments, i, QStringLiteral("a folder")));
            if (!folder.isDir())
                throw UsageError(QStringLiteral("--output-folder: no such folder ") + arguments.at(i));
            parsed.outputFolder = folder.absoluteFilePath();
        } else {
            throw UsageError(QStringLiteral("watch: unknown argument ") + argument);
        }
    }
    return parsed;
}

// The newest month's workbook, saved as YYYY-MM.xls in the folder.
bool saveNewestMonth(const QString &folder, const RunSettings &settings)
{
    try {
        const StoreMonth month = storeMonthOf(QString());
        const QString name = QStringLiteral("%1-%2.xls")
                                 .arg(month.year, 4, 10, QLatin1Char('0'))
                                 .arg(month.month, 2, 10, QLatin1Char('0'));
        return saveMonthWorkbook(month.monthPath, QDir(folder).filePath(name), settings);
    } catch (const Error &error) {
        logError(error.message());
        return false;
    }
}

// One card: its import, then the workbook. False when either failed (logged).
bool takeCard(const QString &cardFolder, const QString &outputFolder, const RunSettings &settings)
{
    CardImport page;
    page.prepare(QString(), settings.options);
    page.cardFolder = cardFolder;
    return page.importHoldingStore(settings) && (outputFolder.isEmpty() || saveNewestMonth(outputFolder, settings));
}

} // namespace

int runWatchCommand(const CommandContext &context)
{
    const WatchArguments arguments = parseWatchArguments(context.arguments);
    QEventLoop loop;
    int exitCode = 0;
    StopSignals stop;
    QObject::connect(&stop, &StopSignals::stopRequested, &loop, &QEventLoop::quit);
    VolumeWatch watch;
    QObject::connect(&watch, &VolumeWatch::volumesChanged, &loop, [&](const QList<Volume> &appeared) {
        for (const Volume &volume : appeared) {
            const QString card = findCardFolder(volume.root, context.settings);
            if (card.isEmpty())
                continue;
            logLine(fillFormat(translate("Carte flash trouvée dans %s"), {volume.root}));
            const bool taken = takeCard(card, arguments.outputFolder, context.settings);
            if (arguments.once) {
                exitCode = taken ? 0 : failedExitCode;
                loop.quit();
                return;
            }
        }
    });
    logLine(translate("Zolen attend une carte flash..."));
    loop.exec();
    return exitCode;
}

} // namespace zolen
