#include "StoreFolders.h"

#include "Options.h"
#include "RegisterModels.h"
#include "text/ProgramFolder.h"

namespace zolen {

QString cardFolderPrefix;
QString cardReportFolder = QStringLiteral("XZ");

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

QString cardFolderOfModel()
{
    if (!options.forcedCardFolder.isEmpty())
        return nativePath(options.forcedCardFolder);
    if (currentModel == 7)
        return nativePath(QStringLiteral("\\Android\\data\\vhecrstd.reg\\files\\pos\\export\\"));
    if (currentModel == 5)
        return nativePath(QStringLiteral("\\pos\\export\\"));
    const QString modelFolder = currentModel == 3   ? QStringLiteral("QT6600")
                                : currentModel == 4 ? QStringLiteral("SE3000")
                                : currentModel == 6 ? QStringLiteral("SES100")
                                                    : QStringLiteral("QT6000");
    // The prefix is a folder of this computer: already native, left as it is.
    return cardFolderPrefix + nativePath(QStringLiteral("\\CASIO\\") + modelFolder + QLatin1Char('\\')
                                     + cardReportFolder + QLatin1Char('\\'));
}

} // namespace zolen
