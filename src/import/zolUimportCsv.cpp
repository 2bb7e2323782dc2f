#include "import/zolUimportCsv.h"

#include "app/zolUglobal.h"
#include "common/utiUStrings.h"
#include "import/utiUFileList.h"
#include "import/zolUdoneMonths.h"
#include "import/zolUimportRun.h"
#include "import/zolUstoreFiles.h"
#include "import/zolUxzDirs.h"

#include <QFileInfo>

#include <numeric>

namespace {

// Name prefixes of the report files, each with the option that selects it,
// in the order they are copied ("Z001*.CSV" first).
QStringList SelectedReportPrefixes()
{
    const struct {
        const char *prefix;
        bool selected;
    } reports[] = {
        {"Z001", optUse001}, {"Z002", optUse002}, {"Z004", optUse004}, {"Z005", optUse005},
        {"Z006", optUse006}, {"Z009", optUse009}, {"Z011", optUse011}, {"Z016", optUse016},
    };
    QStringList selected;
    for (const auto &report : reports)
        if (report.selected)
            selected.append(QString::fromLatin1(report.prefix));
    return selected;
}

// The month's report files, mask by mask in the order of the prefixes: one
// listing of "Z*.CSV" sorted out, as the listing of each mask would give them.
QList<int> SelectedFiles(const TFileList &files, const QStringList &prefixes)
{
    QList<int> selected;
    for (const QString &prefix : prefixes)
        for (int i = 0; i < files.Count(); ++i)
            if (files.Info(i).Name.startsWith(prefix, Qt::CaseInsensitive))
                selected.append(i);
    return selected;
}

// Copies the chosen card files that the store folder does not hold (name in
// capitals and size) under their names in capitals; true when one of them was new.
bool CopyNewFiles(TImportRun &run, const TFileList &card, const QList<int> &chosen,
                  const QString &storeFolder, const QString &storeMask, const QString &caption)
{
    TFileList store;
    store.AddFullFilesInPathMask(storeFolder, storeMask, false, faArchive);
    const TStoreIndex stored(store);
    bool hadNew = false;
    ProgressStart(TProgressBar::Files, caption, chosen.size());
    for (int n = 0; n < chosen.size(); ++n) {
        NextFile(n + 1);
        const int i = chosen.at(n);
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

// Copies the new report files of one card month; true when one of them was new.
bool ImportMonth(TImportRun &run, const TxzDirsRecord &month, const QStringList &prefixes)
{
    TFileList card;
    card.AddFullFilesInPathMask(month.MonthPath, QStringLiteral("Z*.CSV"), false, faArchive);
    const QList<int> selected = SelectedFiles(card, prefixes);
    if (!QFileInfo(month.MonthPath).isDir()) {
        CheckCardPresent(run);
        return true; // gone from the card: not a finished month
    }
    return CopyNewFiles(run, card, selected, MonthFolder(month.YearName, month.MonthName),
                        QStringLiteral("*.CSV"), month.Caption);
}

void ImportJournals(TImportRun &run)
{
    TFileList card;
    card.AddFullFilesInPathMask(run.CardFolder, QStringLiteral("EJ*.TXT"), false, faArchive);
    QList<int> all(card.Count());
    std::iota(all.begin(), all.end(), 0);
    CopyNewFiles(run, card, all, DataFolder(), QStringLiteral("EJ*.TXT"), QString());
}

void ImportMonths(TImportRun &run, QStringList &doneMonths)
{
    const QStringList prefixes = SelectedReportPrefixes();
    TxzDirs months;
    months.Scan(run.CardFolder);
    ProgressStart(TProgressBar::Dirs, QString(), months.Count());
    for (int i = 0; i < months.Count(); ++i) {
        ProgressPosition(TProgressBar::Dirs, i + 1);
        const TxzDirsRecord month = months.GetDir(i);
        if (IsDoneMonth(doneMonths, month.Key))
            continue;
        const bool hadNew = ImportMonth(run, month, prefixes);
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
