/*
 * Finds where the program's files stand and builds its paths from there. The layout is worked out
 * once from the executable's folder, and its data folder becomes the program folder unless
 * setProgramFolder came first. The other paths are put together anew at each call, so they follow
 * a later setProgramFolder, while the shared folder stays that of the layout.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zolen {

namespace {

const QString translationFileName = QStringLiteral("Zolen_Tra.ini");

QString chosenProgramFolder;

bool endsWithSeparator(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) || path.endsWith(QDir::separator());
}

QString cleanNativePath(const QString &folder)
{
    return QDir::toNativeSeparators(QDir::cleanPath(QDir(folder).absolutePath()));
}

// Without an application object (the tests), the folder of the running executable.
QString executableFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // The link leads to the running executable; canonicalPath resolves it and leaves the file name
    // out.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

} // namespace

ProgramLayout layoutOf(const QString &executableFolder)
{
    const QDir folder(executableFolder);
    ProgramLayout layout;
    // The portable answer is filled in first, so both early returns below hand back a complete
    // layout.
    layout.dataFolder = layout.sharedFolder = layout.helperFolder = cleanNativePath(executableFolder);
    if (folder.exists(translationFileName) || folder.exists(QStringLiteral("portable"))
        || folder.dirName() != QLatin1String("bin"))
        return layout;
    const QDir prefix(folder.absoluteFilePath(QStringLiteral("..")));
    // From /usr/bin this is /usr/bin/../share/zolen, which cleanNativePath turns into
    // /usr/share/zolen below.
    const QString shared = prefix.absoluteFilePath(QStringLiteral("share/zolen"));
    if (!QFileInfo(QDir(shared).filePath(translationFileName)).isFile())
        return layout;
    layout.installed = true;
    // The application's name ("Zolen") names the folder.
    layout.dataFolder = cleanNativePath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    layout.sharedFolder = cleanNativePath(shared);
    layout.helperFolder = cleanNativePath(prefix.absoluteFilePath(QStringLiteral("lib/zolen")));
    return layout;
}

const ProgramLayout &programLayout()
{
    // Kept for the whole run, so the application object and its name must be set before the first
    // call.
    static const ProgramLayout layout = layoutOf(executableFolder());
    return layout;
}

void setProgramFolder(const QString &folder)
{
    // An empty folder becomes the current directory, so the choice is never left empty; the folder
    // is not created here.
    chosenProgramFolder = cleanNativePath(folder);
}

QString programFolder()
{
    if (chosenProgramFolder.isEmpty()) {
        setProgramFolder(programLayout().dataFolder);
        QDir().mkpath(chosenProgramFolder);
    }
    return chosenProgramFolder;
}

QString programFolderSlash()
{
    return withSlash(programFolder());
}

QString withSlash(const QString &path)
{
    return endsWithSeparator(path) ? path : path + QDir::separator();
}

QString programSubFolder(const QString &a, const QString &b, const QString &c)
{
    QString folder = programFolderSlash() + (a.isEmpty() ? QStringLiteral("work") : a);
    for (const QString &name : {b, c}) {
        // The first empty name ends the path: with b empty, c is ignored. An empty a with b "x"
        // gives work/x.
        if (name.isEmpty())
            break;
        folder += QDir::separator() + name;
    }
    QDir().mkpath(folder);
    return folder;
}

QString programSubFolderSlash(const QString &a, const QString &b, const QString &c)
{
    return withSlash(programSubFolder(a, b, c));
}

QString makerIniFile()
{
    return programFolderSlash() + QStringLiteral("Korvel.ini");
}

QString translationFile()
{
    // Looked up at each call, so a user's copy written meanwhile is picked up.
    const QString own = userTranslationFile();
    return QFileInfo(own).isFile() ? own : withSlash(programLayout().sharedFolder) + translationFileName;
}

QString userTranslationFile()
{
    return programFolderSlash() + translationFileName;
}

QString nativePath(const QString &path)
{
    QString result = path;
    // Outside Windows toNativeSeparators leaves "\" alone, so it is turned into "/" first.
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::toNativeSeparators(result);
}

QString fileStem(const QString &path)
{
    const QString name = QFileInfo(nativePath(path)).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

} // namespace zolen
