/*
 * Turns the version text compiled into the program into four numbers, and gives it only for the
 * program's own file. The short form is cut from the full one, and a failure to read the version
 * ends as "?" instead of an exception.
 */
#include "Version.h"

#include "TextHelpers.h"

#include "text/VersionConfig.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

namespace zolen {

namespace {

bool isProgramFile(const QString &fileName)
{
    if (fileName.isEmpty())
        return true;
    if (!QCoreApplication::instance())
        return false;
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    // A path that does not exist has an empty canonical form, so without the first test two
    // unresolved paths would count as equal.
    return !program.isEmpty() && QFileInfo(fileName).canonicalFilePath() == program;
}

} // namespace

QString fileVersionOfText(const QString &projectVersion)
{
    const QStringList parts = projectVersion.split(QLatin1Char('.'));
    QStringList numbers;
    for (int i = 0; i < 4; ++i) {
        bool ok = true;
        const uint number = i < parts.size() ? parts[i].toUInt(&ok) : 0;
        if (!ok || number > 0xFFFF || parts.size() > 4)
            throw Error(fillFormat(QStringLiteral("Invalid version %s"), {projectVersion}));
        numbers << QString::number(number);
    }
    return numbers.join(QLatin1Char('.'));
}

QString shortVersionOf(const QString &fullVersion)
{
    const QString dot = QStringLiteral(".");
    return fieldOfText(3, fullVersion, dot) + dot + fieldOfText(4, fullVersion, dot);
}

QString fileVersion(const QString &fileName)
{
    return isProgramFile(fileName) ? fileVersionOfText(QStringLiteral(ZOLEN_VERSION)) : QString();
}

QString safeFileVersion(const QString &fileName)
{
    try {
        return fileVersion(fileName);
    } catch (const std::exception &) {
        return QStringLiteral("?");
    }
}

QString shortVersion(const QString &fileName)
{
    return shortVersionOf(safeFileVersion(fileName));
}

} // namespace zolen
