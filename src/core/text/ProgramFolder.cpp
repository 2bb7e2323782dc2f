#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace zolen {

namespace {

QString chosenProgramFolder;

bool endsWithSeparator(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) || path.endsWith(QDir::separator());
}

} // namespace

void setProgramFolder(const QString &folder)
{
    chosenProgramFolder = QDir::toNativeSeparators(QDir::cleanPath(QDir(folder).absolutePath()));
}

QString programFolder()
{
    if (chosenProgramFolder.isEmpty())
        setProgramFolder(QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                      : QDir::currentPath());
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

QString nativePath(const QString &path)
{
    QString result = path;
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
