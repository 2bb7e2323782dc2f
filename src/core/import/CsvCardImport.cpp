#include "CsvCardImport.h"

#include "DoneMonths.h"
#include "ImportRun.h"
#include "StoreFiles.h"
#include "StoreMonths.h"

#include "program/Progress.h"
#include "program/StoreFolders.h"
#include "text/FileList.h"
#include "text/TextHelpers.h"

#include <QFileInfo>

#include <numeric>

namespace zolen {

namespace {

// Name prefixes of the report files, each with the option that selects it,
// in the order they are copied ("Z001*.CSV" first).
QStringList selectedReportPrefixes(const Options &options)
{
    const struct {
        const char *prefix;
        bool selected;
    } reports[] = {
        {"Z001", options.functions}, {"Z002", options.transactions}, {"Z004", options.pluItems}, {"Z005", options.departments},
        {"Z006", options.groups}, {"Z009", options.hourly}, {"Z011", options.cashiers}, {"Z016", options.eanItems},
    };
    QStringList selected;
    for (const auto &report : reports)
        if (report.selected)
            selected.append(QString::fromLatin1(report.prefix));
    return selected;
}

// The month's report files, mask by mask in the order of the prefixes: one
// listing of "Z*.CSV" sorted out, as the listing of each mask would give them.
QList<int> selectedFiles(const FileList &files, const QStringList &prefixes)
{
    QList<int> selected;
    for (const QString &prefix : prefixes)
        for (int i = 0; i < files.count(); ++i)
            if (files.entryAt(i).name.startsWith(prefix, Qt::CaseInsensitive))
                selected.append(i);
    return selected;
}

// Copies the chosen card files that the store folder does not hold (name in
// capitals and size) under their names in capitals; true when one of them was new.
bool copyNewFiles(ImportRun &run, const FileList &card, const QList<int> &chosen,
                  const QString &storeFolder, const QString &storeMask, const QString &caption)
{
    FileList store;
    store.addMatching(storeFolder, storeMask, false, plainFiles);
    const StoreIndex stored(store);
    bool hadNew = false;
    startProgress(ProgressBar::Files, caption, chosen.size());
    for (int n = 0; n < chosen.size(); ++n) {
        setProgressPosition(ProgressBar::Files, n + 1);
        const int i = chosen.at(n);
        const QString name = card.entryAt(i).name.toUpper();
        if (stored.holds(name, card.sizeAt(i)))
            continue;
        hadNew = true;
        if (copyFileReplacing(card.pathAt(i), storeFolder + name)) {
            ++run.copiedCount;
        } else {
            checkCardPresent(run);
            ++run.failedCount;
        }
    }
    return hadNew;
}

// Copies the new report files of one card month; true when one of them was new.
bool importMonth(ImportRun &run, const StoreMonth &month, const QStringList &prefixes)
{
    FileList card;
    card.addMatching(month.monthPath, QStringLiteral("Z*.CSV"), false, plainFiles);
    const QList<int> selected = selectedFiles(card, prefixes);
    if (!QFileInfo(month.monthPath).isDir()) {
        checkCardPresent(run);
        return true; // gone from the card: not a finished month
    }
    return copyNewFiles(run, card, selected, storeMonthFolder(month.yearName, month.monthName),
                        QStringLiteral("*.CSV"), month.caption);
}

void importJournals(ImportRun &run)
{
    FileList card;
    card.addMatching(run.cardFolder, QStringLiteral("EJ*.TXT"), false, plainFiles);
    QList<int> all(card.count());
    std::iota(all.begin(), all.end(), 0);
    copyNewFiles(run, card, all, storeRootFolder(), QStringLiteral("EJ*.TXT"), QString());
}

void importMonths(ImportRun &run, QStringList &doneMonths)
{
    const QStringList prefixes = selectedReportPrefixes(run.settings.options);
    StoreMonths months;
    months.scan(run.cardFolder);
    startProgress(ProgressBar::Dirs, QString(), months.count());
    for (int i = 0; i < months.count(); ++i) {
        setProgressPosition(ProgressBar::Dirs, i + 1);
        const StoreMonth month = months.monthAt(i);
        if (isDoneMonth(doneMonths, month.key))
            continue;
        const bool hadNew = importMonth(run, month, prefixes);
        if (!hadNew && isMonthOver(month.monthEnd, currentDayNumber()))
            doneMonths.append(month.key);
    }
}

} // namespace

void importFromCsvCard(ImportRun &run)
{
    ProgressScope dirsShown(ProgressBar::Dirs);
    ProgressScope filesShown(ProgressBar::Files);
    QStringList doneMonths = run.readAllFolders ? QStringList() : loadDoneMonths(doneMonthsFile());
    try {
        importMonths(run, doneMonths);
        importJournals(run);
        checkCardPresent(run);
    } catch (...) {
        // The error that stopped the run is the one to report.
        try {
            saveDoneMonths(doneMonthsFile(), doneMonths);
        } catch (const Error &) {
        }
        throw;
    }
    saveDoneMonths(doneMonthsFile(), doneMonths);
}

} // namespace zolen
