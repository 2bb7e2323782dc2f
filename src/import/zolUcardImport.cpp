/*
 * Looks for the card folder on the chosen drive or on the searched volumes, reports the result in
 * the log and runs one import for the current model. Detection and search call each other through
 * OnDetectRequest: DetectCard starts a search when no drive is known, and SearchCard sets Drive
 * and asks for a new detection. DetectCard must come before ImportFiles, because it sets the
 * CardFolder that the run reads.
 */
#include "import/zolUcardImport.h"

#include "app/utiUglobal.h"
#include "app/zolUglobal.h"
#include "common/utiUStrings.h"
#include "import/utiUFileList.h"
#include "import/zolUimportCsv.h"
#include "import/zolUimportRun.h"
#include "import/zolUimportText.h"
#include "import/zolUimportXls.h"
#include "import/zolUvolumes.h"
#include "localisation/utiULocaTraduc.h"

#include <QDir>
#include <QFileInfo>

namespace {

void Request(const std::function<void()> &hook)
{
    // Calling an empty std::function throws, so an unset hook is skipped.
    if (hook)
        hook();
}

void RunFamily(TImportRun &run)
{
    switch (CurrentModel) {
    case 4: case 6: ImportFromCardCsv(run); break;
    case 5: case 7: ImportFromCardXls(run); break;
    default: ImportFromCardText(run); break;
    }
}

} // namespace

QString FindCardFolder(const QString &drive)
{
    if (drive.isEmpty())
        return {};
    // A source folder made only of separators has no last name to search for.
    if (QDir::fromNativeSeparators(SourceFolder()).remove(QLatin1Char('/')).isEmpty())
        return QFileInfo(drive).isDir() ? WithSlash(drive) : QString(); // a forced "\": the volume itself
    QString path = QDir::fromNativeSeparators(PathOnVolume(drive, SourceFolder()));
    // With the end separators gone, "E:/A/B/" splits into the folder "E:/A/" and the name "B".
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
    const QString name = path.mid(cut + 1);
    // A wildcard in the name would act as a search mask and could match some other folder.
    if (cut < 0 || name.isEmpty() || name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?')))
        return {};
    // The search matches every folder of the path without regard to letter case.
    TFileList found;
    found.AddFullFilesInPathMask(path.left(cut + 1), name, false, faDirectory | faHidden);
    // The search also lists plain files, so the first entry that is a folder is taken.
    for (int i = 0; i < found.Count(); ++i)
        if (QFileInfo(found.Strings(i)).isDir())
            return WithSlash(found.Strings(i));
    return {};
}

void TCardImport::InitFrame(const QString &storedDrive)
{
    FirstDetection = true;
    AllDirs = optAlwaysReadAllDirs;
    Drive = storedDrive;
}

void TCardImport::DetectCard()
{
    Warning = false;
    if (Drive.isEmpty() && FirstDetection) {
        // Cleared before the search: if no volume holds the card, Drive stays empty and the next
        // detection reports that instead of searching again.
        FirstDetection = false;
        SearchCard();
        return;
    }
    const QString found = FindCardFolder(Drive);
    // When nothing is found, CardFolder still holds the expected path.
    CardFolder = found.isEmpty() ? PathOnVolume(Drive, SourceFolder()) : found;
    if (!found.isEmpty()) {
        State = TCardState::Found;
        LogLine(Format(Translate("Zolen a trouvé la carte flash sur %s"), {Drive}));
        if (optAutoImport) {
            Request(OnImportRequest);
        } else {
            LogLine(Translate("Cliquez sur \"Lire les fichiers de la carte flash\"."));
            LogLine(Translate("Ou continuez sans lire la carte flash."));
        }
        return;
    }
    State = TCardState::NotFound;
    LogLine(Translate("ERREUR") + QStringLiteral(" !"));
    if (!Drive.isEmpty())
        LogLine(Format(Translate("Zolen n'a pas trouvé la carte flash sur \"%s\\\"."), {Drive}));
    else
        LogLine(Translate("Zolen n'a pas trouvé de carte flash sur l'ordinateur."));
    Warning = true;
    LogLine(QString());
}

void TCardImport::SearchCard()
{
    Warning = false;
    QString chosen;
    for (const TVolume &volume : Volumes())
        if (volume.Searched && !FindCardFolder(volume.Root).isEmpty()) {
            chosen = volume.Root;
            break;
        }
    Drive = chosen;
    Request(OnDetectRequest);
}

bool TCardImport::ImportFiles()
{
    // Refused before the counters and the warning of the running import are touched.
    if (importing) {
        LogLine(QStringLiteral(" - ") + Translate("Une importation est déjà en cours"));
        return false;
    }
    importing = true;
    Warning = false;
    CopiedCount = 0;
    LogLine(Translate("Copie des fichiers de la carte flash..."));
    TImportRun run;
    run.CardFolder = CardFolder;
    run.AllDirs = AllDirs;
    bool ended = true;
    try {
        RunFamily(run);
    } catch (const EZolError &error) {
        // Errors stop here, so the steps below still run and importing is released.
        LogError(error.message());
        ended = false;
    } catch (const std::exception &error) {
        LogError(QString::fromLocal8Bit(error.what()));
        ended = false;
    }
    // Taken over after an error too, since files copied before it remain counted.
    CopiedCount = run.CopiedCount;
    if (ended) {
        if (CopiedCount > 0)
            LogLine(QStringLiteral(" - ") + Format(Translate("%d fichiers ont été copiés"), {CopiedCount}));
        else
            LogLine(QStringLiteral(" - ") + Translate("Il n'y a pas de nouveaux fichiers"));
    }
    JournalListUpToDate = false;
    importing = false;
    // importing is already false here, so the hook may start another run.
    if (ended)
        Request(OnDone);
    return ended;
}
