#include "import/zolUimportCsv.h"

#include "app/zolUglobal.h"
#include "common/utiUStrings.h"
#include "import/utiUFileList.h"
#include "import/zolUdoneMonths.h"
#include "import/zolUimportRun.h"
#include "import/zolUstoreFiles.h"
#include "import/zolUxzDirs.h"

#include <QFileInfo>

namespace {

// Report masks in the order they are copied, with the option that selects each.
QStringList SelectedReportMasks()
{
    const struct {
        const char *mask;
        bool selected;
    } masks[] = {
        {"Z001*.CSV", optUse001}, {"Z002*.CSV", optUse002}, {"Z004*.CSV", optUse004},
        {"Z005*.CSV", optUse005}, {"Z006*.CSV", optUse006}, {"Z009*.CSV", optUse009},
        {"Z011*.CSV", optUse011}, {"Z016*.CSV", optUse016},
    };
    QStringList selected;
    for (const auto &entry : masks)
        if (entry.selected)
            selected.append(QString::fromLatin1(entry.mask));
    return selected;
}

// Copies the new report files of one card month; true when one of them was new.
bool ImportMonth(TImportRun &run, const TxzDirsRecord &month, const QStringList &masks)
{
    TFileList card;
    for (const QString &mask : masks)
        card.AddFullFilesInPathMask(month.MonthPath, mask, false, faArchive);
    if (!QFileInfo(month.MonthPath).isDir())
        CheckCardPresent(run);
    const QString storeFolder = MonthFolder(month.YearName, month.MonthName);
    TFileList store;
    store.AddFullFilesInPathMask(storeFolder, QStringLiteral("*.CSV"), false, faArchive);
    const TStoreIndex stored(store);

    bool hadNew = false;
    ProgressStart(TProgressBar::Files, month.Caption, card.Count());
    for (int i = 0; i < card.Count(); ++i) {
        NextFile(i + 1);
        const QString name = card.Info(i).Name.toUpper();
        if (stored.Holds(name, card.SizeofFile(i)))
            continue;
        hadNew = true;
        if (CopyFileReplacing(card.Strings(i), storeFolder + name))
            ++run.CopiedCount;
        else
            CheckCardPresent(run);
    }
    return hadNew;
}

void ImportJournals(TImportRun &run)
{
    TFileList card;
    card.AddFullFilesInPathMask(run.CardFolder, QStringLiteral("EJ*.TXT"), false, faArchive);
    TFileList store;
    store.AddFullFilesInPathMask(DataFolder(), QStringLiteral("EJ*.TXT"), false, faArchive);
    const TStoreIndex stored(store);
    ProgressStart(TProgressBar::Files, QString(), card.Count());
    for (int i = 0; i < card.Count(); ++i) {
        NextFile(i + 1);
        const QString name = card.Info(i).Name.toUpper();
        if (stored.Holds(name, card.SizeofFile(i)))
            continue;
        if (CopyFileReplacing(card.Strings(i), DataFolder() + name))
            ++run.CopiedCount;
        else
            CheckCardPresent(run);
    }
}

void ImportMonths(TImportRun &run, QStringList &doneMonths)
{
    const QStringList masks = SelectedReportMasks();
    TxzDirs months;
    months.Scan(run.CardFolder);
    ProgressStart(TProgressBar::Dirs, QString(), months.Count());
    for (int i = 0; i < months.Count(); ++i) {
        ProgressPosition(TProgressBar::Dirs, i + 1);
        const TxzDirsRecord month = months.GetDir(i);
        if (IsDoneMonth(doneMonths, month.Key))
            continue;
        const bool hadNew = ImportMonth(run, month, masks);
        if (!hadNew && IsMonthOver(month.MonthEnd, NowDayNumber()))
            doneMonths.append(month.Key);
    }
}

} // namespace

void ImportFromCardCsv(TImportRun &run)
{
    TProgressShown dirsShown(TProgressBar::Dirs);
    TProgressShown filesShown(TProgressBar::Files);
    QStringList doneMonths = run.AllDirs ? QStringList() : LoadDoneMonths(DoneMonthsFile());
    try {
        ImportMonths(run, doneMonths);
        JournalListUpToDate = false;
        ImportJournals(run);
        CheckCardPresent(run);
    } catch (...) {
        // The error that stopped the run is the one to report.
        try {
            SaveDoneMonths(DoneMonthsFile(), doneMonths);
        } catch (const EZolError &) {
        }
        throw;
    }
    SaveDoneMonths(DoneMonthsFile(), doneMonths);
}
