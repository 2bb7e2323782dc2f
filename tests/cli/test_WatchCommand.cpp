/*
 * Runs the watch command as a live process and plugs test cards in while it waits. The fixture
 * starts it, gathers its standard output in one growing string and waits for expected texts there,
 * so a test acts once the process has reached a known point. Cards are prepared first and plugged
 * in afterwards, so their files are complete when the volume appears. The tests then compare the
 * log, the copied files and the saved workbook, and check how the process ends.
 */
#include "CardFixtures.h"
#include "PluggedCards.h"
#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <gtest/gtest.h>

using namespace zolen;

using namespace cardFixtures;
using testSupport::PluggedCards;
using testSupport::writeFile;

namespace {

// Printed once the command is watching; startWatch waits for it before a test goes on.
const QString waitingLine = "Zolen attend une carte flash...\n";

// A card of model 4 with a report of the day and its journal.
void writeCard(const QString &root, const QDate &day)
{
    // For 15 March 2015 this gives 2015/03/Z001_15.CSV and EJ150315.TXT. The inner quotes keep
    // letters of the names from being read as date fields.
    const QString card = root + "/CASIO/SE3000/XZ/";
    writeFile(card + day.toString("yyyy/MM/") + day.toString("'Z001_'dd'.CSV'"),
              csvReport(1, day, {{"01", "VENTES", "3", "45.50"}}));
    writeFile(card + day.toString("'EJ'ddMMyy'.TXT'"), journal({"VENTE"}));
}

class WatchCommandTest : public ::testing::Test {
protected:
    PluggedCards cards;
    QTemporaryDir home, output;
    QProcess watch;
    // Holds all the output read so far. A text from an earlier step still matches, so a later wait
    // needs a text that is new.
    QString out;

    // A failed assertion can leave the process running, so it is ended here, before the temporary
    // folders it uses are removed.
    void TearDown() override
    {
        if (watch.state() != QProcess::NotRunning) {
            watch.kill();
            watch.waitForFinished();
        }
    }
    void skipWithoutMounts()
    {
        if (!cards.unavailable().isEmpty())
            GTEST_SKIP() << cards.unavailable().toStdString();
    }
    // Returns after the waiting line has been seen, so a card plugged in next counts as new and
    // not as one present at the start.
    void startWatch(const QStringList &arguments)
    {
        watch.start(ZOLEN_BINARY_DIR "/zolen-cli", QStringList{"--home", home.path(), "--model", "4", "watch"} + arguments);
        ASSERT_TRUE(waitForOutput(waitingLine)) << out.toStdString();
    }
    // Reads the watch's output until it holds the text (30 s at most).
    bool waitForOutput(const QString &text)
    {
        QElapsedTimer clock;
        clock.start();
        // Reads in steps of 100 ms, so the limit is checked even when nothing arrives. The loop
        // also stops early once the process has ended and its output is drained, instead of
        // waiting out the 30 seconds.
        while (!out.contains(text) && clock.elapsed() < 30000) {
            watch.waitForReadyRead(100);
            out += QString::fromUtf8(watch.readAllStandardOutput());
            if (watch.state() == QProcess::NotRunning && !watch.bytesAvailable())
                break;
        }
        return out.contains(text);
    }
    // Collects the remaining output and asks for a normal exit; a process killed by a signal does
    // not count as finished.
    bool finished()
    {
        const bool ended = watch.waitForFinished(30000);
        out += QString::fromUtf8(watch.readAllStandardOutput());
        return ended && watch.exitStatus() == QProcess::NormalExit;
    }
};

TEST_F(WatchCommandTest, OnceImportsTheCardPluggedInAndSavesItsMonth)
{
    skipWithoutMounts();
    // Already there at the start: left alone.
    writeCard(cards.prepareCard("OLD"), QDate(2015, 2, 10));
    cards.plugIn("OLD");
    // A file with the month's name already exists, so the run has to replace it.
    writeFile(output.filePath("2015-03.xls"), "an older workbook");

    startWatch({"--once", "--output-folder", output.path()});
    writeCard(cards.prepareCard("SDCARD"), QDate(2015, 3, 15));
    const QString volume = cards.plugIn("SDCARD");
    // Nothing stops the process from here: --once must make it end by itself after one card.
    ASSERT_TRUE(finished()) << out.toStdString();
    EXPECT_EQ(watch.exitCode(), 0) << watch.readAllStandardError().toStdString();
    // The whole output is compared, so any mention of the card present at the start would fail.
    // The 2 files are the report and the journal.
    EXPECT_EQ(out.toStdString(), (waitingLine + "Carte flash trouvée dans " + volume
                                  + "\nCopie des fichiers de la carte flash...\n - 2 fichiers ont été copiés\n"
                                  + "Importation des fichiers dans Excel...\n"
                                  + " - Zolen a trouvé des données du 15-03-15 au 15-03-15\n")
                                     .toStdString());
    // Reports go into the month's folder and journals into DataXZ itself; nothing from February
    // was copied.
    EXPECT_EQ(filesBelow(home.filePath("DataXZ")), (QStringList{"2015/03/Z001_15.CSV", "EJ150315.TXT"}));

    // Saved whole, over the older file, as the workbook command saves the month.
    EXPECT_EQ(QDir(output.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"2015-03.xls"});
    const QString expected = home.filePath("expected.xls");
    // Without --month this takes the newest month, here March 2015, so both files come from the
    // same data and must be equal byte for byte.
    const auto saved = testSupport::runCli({"--home", home.path(), "--model", "4", "workbook", "--output", expected});
    ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();
    EXPECT_EQ(testSupport::readFile(output.filePath("2015-03.xls")), testSupport::readFile(expected));
}

TEST_F(WatchCommandTest, WithoutOnceTakesEveryCardUntilStopped)
{
    skipWithoutMounts();
    startWatch({});
    // A volume without the model's card folder is no card.
    writeFile(cards.prepareCard("STICK") + "/photos/a.jpg", "jpeg");
    cards.plugIn("STICK");
    writeCard(cards.prepareCard("MARCH"), QDate(2015, 3, 15));
    const QString march = cards.plugIn("MARCH");
    // Waits for the end of the copy, since pulling the card earlier could cut it short.
    ASSERT_TRUE(waitForOutput("ont été copiés\n")) << out.toStdString();
    cards.pull("MARCH");
    writeCard(cards.prepareCard("APRIL"), QDate(2015, 4, 2));
    const QString april = cards.plugIn("APRIL");
    // The output still holds March's lines, so the text includes April's volume to match the
    // second card.
    ASSERT_TRUE(waitForOutput("Carte flash trouvée dans " + april
                              + "\nCopie des fichiers de la carte flash...\n - 2 fichiers ont été copiés\n"))
        << out.toStdString();

    ::kill(watch.processId(), SIGTERM);
    ASSERT_TRUE(finished()) << out.toStdString();
    EXPECT_EQ(watch.exitCode(), 0);
    EXPECT_FALSE(out.contains("STICK")) << out.toStdString();
    // Two cards were taken out of three volumes plugged in.
    EXPECT_EQ(out.count("Carte flash trouvée dans "), 2) << out.toStdString();
    EXPECT_TRUE(out.contains("Carte flash trouvée dans " + march + "\n")) << out.toStdString();
    EXPECT_EQ(filesBelow(home.filePath("DataXZ")),
              (QStringList{"2015/03/Z001_15.CSV", "2015/04/Z001_02.CSV", "EJ020415.TXT", "EJ150315.TXT"}));
}

TEST_F(WatchCommandTest, InterruptOrTerminateEndsItWithZero)
{
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        // Without this, the waiting line of the first round would satisfy startWatch before the
        // second process is ready.
        out.clear();
        startWatch({"--output-folder", output.path()});
        ::kill(watch.processId(), signal);
        ASSERT_TRUE(finished()) << "ended by the signal, not by itself";
        EXPECT_EQ(watch.exitCode(), 0);
    }
}

TEST_F(WatchCommandTest, UsageErrorsExitWithTwo)
{
    // An option without its value, a folder that does not exist and an unknown option; all are
    // refused before any waiting starts.
    const QStringList cases[] = {{"--output-folder"}, {"--output-folder", home.filePath("no/such")}, {"--twice"}};
    for (const QStringList &arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        EXPECT_EQ(testSupport::runCli(QStringList{"--home", home.path(), "watch"} + arguments).exitCode, 2);
    }
}

} // namespace
