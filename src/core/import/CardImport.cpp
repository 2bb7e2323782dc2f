/*
 * Finds the card folder on a volume and runs the import that suits the register model, logging
 * each outcome. prepare sets the starting drive, then detectCard fills cardFolder and cardState,
 * and importFiles reads from that cardFolder, so a detection has to come before an import. When no
 * drive is set, the first detection hands over to searchCard, which picks a volume and asks
 * through a hook for another detection. The outcome of each step stays in the object's fields,
 * where warningShown marks a failure.
 */
#include "CardImport.h"

#include "CsvCardImport.h"
#include "DemoMode.h"
#include "ImportRun.h"
#include "StoreLock.h"
#include "TextCardImport.h"
#include "Volumes.h"
#include "XlsCardImport.h"

#include "program/ActivityLog.h"
#include "program/StoreFolders.h"
#include "text/FileList.h"
#include "text/ProgramFolder.h"
#include "text/TextHelpers.h"
#include "text/Translate.h"

#include <QDir>
#include <QFileInfo>

namespace zolen {

namespace {

void callHook(const std::function<void()> &hook)
{
    if (hook)
        hook();
}

// Models outside 4 to 7 are read as text cards, so a new family needs its own case here.
void runFamilyImport(ImportRun &run)
{
    switch (run.settings.model) {
    case 4: case 6: importFromCsvCard(run); break;
    case 5: case 7: importFromXlsCard(run); break;
    default: importFromTextCard(run); break;
    }
}

} // namespace

// Only the last folder name is searched for, in the listing of its parent: for a path ending in
// SE3000/XZ-FR, the name XZ-FR is looked up in SE3000/.
QString findCardFolder(const QString &drive, const RunSettings &settings)
{
    if (drive.isEmpty())
        return {};
    const QString folder = cardFolderOfModel(settings);
    if (QDir::fromNativeSeparators(folder).remove(QLatin1Char('/')).isEmpty())
        return QFileInfo(drive).isDir() ? withSlash(drive) : QString(); // a forced "\": the volume itself
    QString path = QDir::fromNativeSeparators(pathOnVolume(drive, folder));
    // A trailing slash would leave the name after the last slash empty, and the card would count
    // as missing.
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
    const QString name = path.mid(cut + 1);
    // The name serves as a search mask below, so a wildcard in it could match some other folder.
    if (cut < 0 || name.isEmpty() || name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?')))
        return {};
    // The search matches every folder of the path without regard to letter case.
    FileList found;
    found.addMatching(path.left(cut + 1), name, false, withFolders | withHidden);
    // The first match that is a folder wins; a plain file of that name is passed over.
    for (int i = 0; i < found.count(); ++i)
        if (QFileInfo(found.pathAt(i)).isDir())
            return withSlash(found.pathAt(i));
    return {};
}

void CardImport::prepare(const QString &storedDrive, const Options &options)
{
    firstDetection = true;
    readAllFolders = options.readAllFolders;
    // A card that mounts at another path today must be searched for, not reported missing.
    drive.clear();
    for (const Volume &volume : availableVolumes())
        if (volume.root == storedDrive)
            drive = storedDrive;
}

void CardImport::detectCard(const RunSettings &settings)
{
    warningShown = false;
    if (drive.isEmpty() && firstDetection) {
        // Cleared before the search, because searchCard asks for a detection again: if the drive
        // is still empty then, that second pass must report the missing card instead of searching
        // without end.
        firstDetection = false;
        searchCard(settings);
        return;
    }
    const QString found = findCardFolder(drive, settings);
    cardFolder = found.isEmpty() ? pathOnVolume(drive, cardFolderOfModel(settings)) : found;
    if (!found.isEmpty()) {
        cardState = CardState::Found;
        logLine(fillFormat(translate("Zolen a trouvé la carte flash sur %s"), {drive}));
        if (settings.options.autoImport) {
            callHook(onImportRequest);
        } else {
            logLine(translate("Cliquez sur \"Lire les fichiers de la carte flash\"."));
            logLine(translate("Ou continuez sans lire la carte flash."));
        }
        return;
    }
    reportNotFound();
}

// Shared by detectCard and by an importFiles call that has no card folder; the message names the
// drive only when one is chosen.
void CardImport::reportNotFound()
{
    cardState = CardState::NotFound;
    logLine(translate("ERREUR !"));
    if (!drive.isEmpty())
        logLine(fillFormat(translate("Zolen n'a pas trouvé la carte flash sur \"%s\\\"."), {drive}));
    else
        logLine(translate("Zolen n'a pas trouvé de carte flash sur l'ordinateur."));
    warningShown = true;
    logLine(QString());
}

void CardImport::searchCard(const RunSettings &settings)
{
    warningShown = false;
    QString chosen;
    // A demonstration's card lies in its own folder, even on the system volume.
    const QString ownVolume = zolen::demoCardVolume();
    for (const Volume &volume : availableVolumes())
        if ((volume.searched || volume.root == ownVolume) && !findCardFolder(volume.root, settings).isEmpty()) {
            chosen = volume.root;
            break;
        }
    // With no match the drive becomes empty, and the hook is called all the same, so that the
    // detection it asks for can log the missing card.
    drive = chosen;
    callHook(onDetectRequest);
}

bool CardImport::importFiles(const RunSettings &settings)
{
    // A second call during a run is refused before any field changes, so the counters of the
    // running import stay intact.
    if (importing) {
        logLine(QStringLiteral(" - ") + translate("Une importation est déjà en cours"));
        return false;
    }
    copiedCount = 0;
    if (cardFolder.isEmpty()) { // no detection found a card: nothing to search in
        reportNotFound();
        return false;
    }
    importing = true;
    warningShown = false;
    logLine(translate("Copie des fichiers de la carte flash..."));
    ImportRun run;
    run.settings = settings;
    run.cardFolder = cardFolder;
    run.readAllFolders = readAllFolders;
    bool ended = true;
    try {
        runFamilyImport(run);
    } catch (const Error &error) {
        logError(error.message());
        ended = false;
    } catch (const std::exception &error) {
        logError(QString::fromLocal8Bit(error.what()));
        ended = false;
    }
    warningShown = !ended;
    // Taken over after an error too, since files copied before the stop still count.
    copiedCount = run.copiedCount;
    // With 12 files copied and 3 failed, the log gets the 12 as a normal line, then the 3 as an
    // error, and the result is false. With none copied and 3 failed, only the error appears.
    if (ended) {
        if (copiedCount > 0)
            logLine(QStringLiteral(" - ") + fillFormat(translate("%d fichiers ont été copiés"), {copiedCount}));
        else if (run.failedCount == 0)
            logLine(QStringLiteral(" - ") + translate("Il n'y a pas de nouveaux fichiers"));
    }
    // A full or read-only store must not pass for "no new files" and build an old workbook.
    if (ended && run.failedCount > 0) {
        logError(fillFormat(translate("%d fichiers n'ont pas pu être copiés dans le dossier des données"),
                        {run.failedCount}));
        warningShown = true;
        ended = false;
    }
    importing = false;
    return ended;
}

bool CardImport::importHoldingStore(const RunSettings &settings)
{
    try {
        // The lock is a named object so that it lasts until importFiles has returned. Errors of
        // the run itself are caught in there, so the handler below serves a lock that cannot be
        // had.
        const StoreLock lock(storeRootFolder());
        return importFiles(settings);
    } catch (const Error &error) {
        logError(error.message());
        warningShown = true;
        return false;
    }
}

} // namespace zolen
