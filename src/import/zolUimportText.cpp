/*
 * Copies the text reports found in the card folder and its sub-folders into the store. The day
 * comes from the folder name and the report number from the file name; together they form the
 * target path, and an empty path means that the file is left out. A file is copied when its size
 * differs from that of its target.
 */
#include "import/zolUimportText.h"

#include "app/utiUglobal.h"
#include "app/zolUglobal.h"
#include "common/utiUStrings.h"
#include "import/utiUFileList.h"
#include "import/zolUimportRun.h"
#include "import/zolUstoreFiles.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr int journalReport = 48;

bool IsReportSelected(int report)
{
    switch (report) {
    // The variants in the hundreds follow the option of their base number, and numbers not listed
    // here are always taken.
    case 1: case 101: case 201: return optUse001;
    case 2: case 102: case 202: return optUse002;
    case 4: case 104: case 204: return optUse004;
    case 5: case 105: case 205: return optUse005;
    case 6: case 106: case 206: return optUse006;
    case 9: case 109: case 209: return optUse009;
    case 26: return optUse016;
    case journalReport: return optUse048;
    default: return true;
    }
}

} // namespace

qint64 FindFileSize(const QString &path)
{
    const QFileInfo info(path);
    // -1 tells a missing file from an empty one, whose size is 0.
    return info.exists() && !info.isDir() ? info.size() : -1;
}

QString TextStorePath(const QString &dayFolder, const QString &upperName)
{
    QString folder = QDir::fromNativeSeparators(dayFolder);
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    const QString day = folder.right(6);
    if (day.size() != 6 || !IsAllDigits(day))
        return {};
    bool isNumber = false;
    // The three characters after the first one: "Z001.TXT" gives 1.
    const int report = upperName.mid(1, 3).toInt(&isNumber);
    if (!isNumber || !IsReportSelected(report))
        return {};
    const QString d12 = day.mid(0, 2), d34 = day.mid(2, 2), d56 = day.mid(4, 2);
    if (report == journalReport) {
        // Only a name of eight characters plus extension has a suffix: "Z048ABC2.TXT" in folder
        // 150324 gives "EJ1503242.TXT".
        const QString suffix = upperName.size() == 12 ? upperName.mid(7, 1) : QString();
        return DataFolder() + Format(QStringLiteral("EJ%s%s%s%s.TXT"), {d12, d34, d56, suffix});
    }
    // Folder 150324 leads to the month folder of 2024 and 03, and "_15" keeps the days of a month
    // apart.
    return MonthFolder(QStringLiteral("20") + d56, d34) + FileStem(upperName) + QStringLiteral("_")
           + d12 + QStringLiteral(".TXT");
}

void ImportFromCardText(TImportRun &run)
{
    TFileList card;
    card.AddFullFilesInPathMask(run.CardFolder, QStringLiteral("Z*.TXT"), true, faArchive);
    TProgressShown shown(TProgressBar::Files);
    ProgressStart(TProgressBar::Files, QString(), card.Count());
    for (int i = 0; i < card.Count(); ++i) {
        NextFile(i + 1);
        const TOneFileInfo &file = card.Info(i);
        const QString target = TextStorePath(file.Path, file.Name.toUpper());
        if (target.isEmpty())
            continue;
        const qint64 size = FindFileSize(card.Strings(i));
        // Without the first test, an unreadable source and a missing target, both -1, would count
        // as equal.
        if (size >= 0 && size == FindFileSize(target))
            continue;
        if (CopyFileReplacing(card.Strings(i), target))
            ++run.CopiedCount;
        else
            CheckCardPresent(run);
    }
    // A card pulled out before the listing gives no files, so the loop alone would not notice it.
    CheckCardPresent(run);
}
