/*
 * Builds the folder paths of the local store, all under the program folder, and the path of the
 * report folder on a register's card. The card path depends on the run's settings alone, so a run
 * keeps the folder it started with.
 */
#include "StoreFolders.h"

#include "RunSettings.h"

#include "text/ProgramFolder.h"

namespace zolen {

QString storeRootFolder()
{
    return programSubFolderSlash(QStringLiteral("DataXZ"));
}

QString storeXlsFolder()
{
    return programSubFolderSlash(QStringLiteral("DataXZ"), QStringLiteral("xls"));
}

QString storeMonthFolder(const QString &year, const QString &month)
{
    return programSubFolderSlash(QStringLiteral("DataXZ"), year, month);
}

QString doneMonthsFile()
{
    return programFolderSlash() + QStringLiteral("Zolen-D.txt");
}

QString cardFolderOfModel(const RunSettings &settings)
{
    const int model = settings.model;
    // The forced folder wins over every model, and neither it nor the fixed paths of models 5 and
    // 7 use the prefix or the report folder name.
    if (!settings.options.forcedCardFolder.isEmpty())
        return nativePath(settings.options.forcedCardFolder);
    if (model == 7)
        return nativePath(QStringLiteral("\\Android\\data\\vhecrstd.reg\\files\\pos\\export\\"));
    if (model == 5)
        return nativePath(QStringLiteral("\\pos\\export\\"));
    const QString modelFolder = model == 3   ? QStringLiteral("QT6600")
                                : model == 4 ? QStringLiteral("SE3000")
                                : model == 6 ? QStringLiteral("SES100")
                                             : QStringLiteral("QT6000");
    // The prefix is a folder of this computer: already native, left as it is.
    return settings.cardFolderPrefix
           + nativePath(QStringLiteral("\\CASIO\\") + modelFolder + QLatin1Char('\\') + settings.cardReportFolder
                        + QLatin1Char('\\'));
}

} // namespace zolen
