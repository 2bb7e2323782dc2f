/*
 * Lists the report files of a card, works out for each one its place in the store from its day
 * folder and name, and copies those whose size differs from the stored file. An empty target means
 * the file is not wanted. Unreadable files are counted and the loop goes on, whereas an Error from
 * writing the store leaves the import.
 */
#include "TextCardImport.h"

#include "ImportRun.h"
#include "StoreFiles.h"

#include "program/Progress.h"
#include "program/StoreFolders.h"
#include "text/FileList.h"
#include "text/ProgramFolder.h"
#include "text/TextHelpers.h"

#include <QDir>
#include <QFileInfo>

namespace zolen {

namespace {

constexpr int journalReport = 48;

// A report and its variants at +100 and +200 follow the same option, so 4, 104 and 204 all depend
// on pluItems. Numbers without a case are imported whatever the options say.
bool isReportSelected(int report, const Options &options)
{
    switch (report) {
    case 1: case 101: case 201: return options.functions;
    case 2: case 102: case 202: return options.transactions;
    case 4: case 104: case 204: return options.pluItems;
    case 5: case 105: case 205: return options.departments;
    case 6: case 106: case 206: return options.groups;
    case 9: case 109: case 209: return options.hourly;
    case 26: return options.eanItems;
    case journalReport: return options.journals;
    default: return true;
    }
}

} // namespace

qint64 findFileSize(const QString &path)
{
    const QFileInfo info(path);
    // -1 keeps a missing file apart from an empty one, whose size is 0.
    return info.exists() && !info.isDir() ? info.size() : -1;
}

QString storePathOfTextFile(const QString &dayFolder, const QString &upperName, const Options &options)
{
    QString folder = QDir::fromNativeSeparators(dayFolder);
    // Trailing separators have to go before the last six characters are taken, or "150324/" would
    // yield "50324/".
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    const QString day = folder.right(6);
    if (day.size() != 6 || !isAllDigits(day))
        return {};
    bool isNumber = false;
    // The three characters after the first letter: "Z001.TXT" gives report 1.
    const int report = upperName.mid(1, 3).toInt(&isNumber);
    if (!isNumber || !isReportSelected(report, options))
        return {};
    // Day, month and two-digit year: "150324" is 15 March 2024.
    const QString d12 = day.mid(0, 2), d34 = day.mid(2, 2), d56 = day.mid(4, 2);
    if (report == journalReport) {
        // Only an eight-character stem carries a suffix, its last character: "Z0480001.TXT" of day
        // 150324 becomes "EJ1503241.TXT".
        const QString suffix = upperName.size() == 12 ? upperName.mid(7, 1) : QString();
        return storeRootFolder() + fillFormat(QStringLiteral("EJ%s%s%s%s.TXT"), {d12, d34, d56, suffix});
    }
    // The files of all days of a month share one folder, so the day joins the name: "Z001.TXT" of
    // day 150324 becomes "Z001_15.TXT".
    return storeMonthFolder(QStringLiteral("20") + d56, d34) + fileStem(upperName) + QStringLiteral("_")
           + d12 + QStringLiteral(".TXT");
}

void importFromTextCard(ImportRun &run)
{
    FileList card;
    card.addMatching(run.cardFolder, QStringLiteral("Z*.TXT"), true, plainFiles);
    ProgressScope shown(ProgressBar::Files);
    startProgress(ProgressBar::Files, QString(), card.count());
    for (int i = 0; i < card.count(); ++i) {
        setProgressPosition(ProgressBar::Files, i + 1);
        const FileEntry &file = card.entryAt(i);
        const QString target = storePathOfTextFile(file.path, file.name.toUpper(), run.settings.options);
        if (target.isEmpty())
            continue;
        const qint64 size = findFileSize(card.pathAt(i));
        // Without the first test, a source that has vanished and a target that does not exist
        // would both be -1 and pass for an identical pair.
        if (size >= 0 && size == findFileSize(target))
            continue;
        if (copyFileReplacing(card.pathAt(i), target)) {
            ++run.copiedCount;
        } else {
            checkCardPresent(run);
            ++run.failedCount;
        }
    }
    // Also reached when the listing was empty and the loop never ran.
    checkCardPresent(run);
}

} // namespace zolen
