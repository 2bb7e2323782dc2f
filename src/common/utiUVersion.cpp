/*
 * Answers version questions from the compiled-in ZOLEN_VERSION, brought to four numbers, and only
 * for the program's own file. GetShortVersion goes through GetFileVersionSafe, so a bad version
 * text does not reach its caller as an exception.
 */
#include "utiUVersion.h"

#include "common/utiUStrings.h"
#include "zolVersionConfig.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

namespace {

bool IsProgramFile(const QString &fileName)
{
    if (fileName.isEmpty())
        return true;
    if (!QCoreApplication::instance())
        return false;
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist; without the first test two
    // missing files would count as the same.
    return !program.isEmpty() && QFileInfo(fileName).canonicalFilePath() == program;
}

} // namespace

QString FileVersionOfText(const QString &projectVersion)
{
    const QStringList parts = projectVersion.split(QLatin1Char('.'));
    QStringList numbers;
    for (int i = 0; i < 4; ++i) {
        bool ok = true;
        // A missing part leaves ok true and counts as 0: 1.2.3 gives 1.2.3.0. An empty part, as in
        // 1..3, fails the conversion.
        const uint number = i < parts.size() ? parts[i].toUInt(&ok) : 0;
        if (!ok || number > 0xFFFF || parts.size() > 4)
            throw EZolError(Format(QStringLiteral("Invalid version %s"), {projectVersion}));
        numbers << QString::number(number);
    }
    return numbers.join(QLatin1Char('.'));
}

QString ShortVersionOf(const QString &fullVersion)
{
    const QString dot = QStringLiteral(".");
    return FieldOfText(3, fullVersion, dot) + dot + FieldOfText(4, fullVersion, dot);
}

QString GetFileVersion(const QString &fileName)
{
    return IsProgramFile(fileName) ? FileVersionOfText(QStringLiteral(ZOLEN_VERSION)) : QString();
}

QString GetFileVersionSafe(const QString &fileName)
{
    try {
        return GetFileVersion(fileName);
    } catch (const std::exception &) {
        return QStringLiteral("?");
    }
}

QString GetShortVersion(const QString &fileName)
{
    return ShortVersionOf(GetFileVersionSafe(fileName));
}
