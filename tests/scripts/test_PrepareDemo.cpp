// The demonstration installation that ./run.sh prepares: its sample card holds
// today's files in every language's folder, so the demonstration works in
// whichever language the user chooses.
#include "TestSupport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs the script and folds a timeout of four minutes and a non-zero exit code into CrashExit. On
// a timeout output is left untouched; otherwise it holds standard output and errors together, in
// the order they arrived.
QProcess::ExitStatus prepare(const QString &demo, QString &output)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Added to a copy of the system environment, so the script still finds its commands through
    // PATH.
    environment.insert(QStringLiteral("BUILD_DIR"), QStringLiteral(ZOLEN_BINARY_DIR));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("sh"), {QStringLiteral(ZOLEN_SOURCE_DIR "/scripts/prepare-demo.sh"), demo});
    if (!process.waitForFinished(240000))
        return QProcess::CrashExit;
    output = QString::fromUtf8(process.readAll());
    return process.exitCode() == 0 ? QProcess::NormalExit : QProcess::CrashExit;
}

TEST(PrepareDemoTest, EveryLanguageHasItsSampleCardUpToToday)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString demo = QDir(home.path()).filePath(QStringLiteral("DemoZolen"));
    QString output;
    ASSERT_EQ(prepare(demo, output), QProcess::NormalExit) << output.toStdString();
    EXPECT_TRUE(QFile::exists(demo + QStringLiteral("/Zolen_Tra.ini")));
    const QDate today = QDate::currentDate();
    // Only the two ends of the period are checked. They often fall in different month folders: for
    // 15 May the first day is 15 April.
    const QDate first = today.addDays(-30);
    for (const QString language : {QStringLiteral("FR"), QStringLiteral("NL"), QStringLiteral("DE")}) {
        const QString card = demo + QStringLiteral("/CASIO/SE3000/XZ-") + language;
        for (const QDate &day : {first, today}) {
            const QString month = card + day.toString(QStringLiteral("/yyyy/MM/"));
            const QString dd = day.toString(QStringLiteral("dd"));
            // Z files lie in the month folder and the EJ file directly in the card's folder. For 5
            // March 2024 the names are /2024/03/Z001_05.CSV and /EJ050324.TXT; the single quotes
            // keep EJ and .TXT from being read as date format letters.
            for (const QString &file : {month + "Z001_" + dd + ".CSV", month + "Z004_" + dd + ".CSV",
                                        month + "Z005_" + dd + ".CSV",
                                        card + day.toString(QStringLiteral("/'EJ'ddMMyy'.TXT'"))})
                EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
        }
    }
}

} // namespace
