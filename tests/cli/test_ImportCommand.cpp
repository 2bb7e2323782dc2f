/*
 * Runs the import command as a separate process against a made-up card and checks the exit code,
 * the messages and the files that reach the store. The fixture keeps the card on one temporary
 * volume and the program's home on another, so a test can name the card folder itself or just the
 * volume. Exit code 0 means the run finished, even with nothing to copy, 1 that it was stopped by
 * an error or found no card, and 2 that the arguments were wrong.
 */
#include "CardFixtures.h"
#include "TestSupport.h"

#include "import/StoreLock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <optional>

using namespace zolen;

using namespace cardFixtures;
using testSupport::runCli;
using testSupport::readFile;
using testSupport::writeFile;

namespace {

class ImportCommandTest : public ::testing::Test {
protected:
    QTemporaryDir home, volume;
    // Built from volume, which must therefore stay declared above it: members are initialised in
    // the order of their declaration.
    QString card = volume.filePath("CASIO/SE3000/XZ");

    void SetUp() override
    {
        // One report and one journal, named to fit the masks of model 4, which runImport selects;
        // these are the 2 files counted in the messages.
        writeFile(card + "/2015/03/Z001_15.CSV", csvReport(1, QDate(2015, 3, 15), {}));
        writeFile(card + "/EJ150315.TXT", journal({"VENTE"}));
    }
    testSupport::ProcessResult runImport(const QStringList &arguments)
    {
        return runCli(QStringList{"--home", home.path(), "--model", "4", "import"} + arguments);
    }
};

TEST_F(ImportCommandTest, CardFolderThenNothingNew)
{
    auto result = runImport({"--card", card});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, "Copie des fichiers de la carte flash...\n - 2 fichiers ont été copiés\n");
    EXPECT_EQ(filesBelow(home.filePath("DataXZ")), (QStringList{"2015/03/Z001_15.CSV", "EJ150315.TXT"}));

    // Even when told to go through all folders, the second run copies nothing, because both files
    // are already in the store.
    result = runImport({"--card", card, "--all-dirs"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.out.endsWith(" - Il n'y a pas de nouveaux fichiers\n"));
}

TEST_F(ImportCommandTest, DriveFindsTheCardFolderOnTheVolume)
{
    auto result = runImport({"--drive", volume.path()});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.startsWith("Zolen a trouvé la carte flash sur " + volume.path() + "\n"));
    EXPECT_TRUE(result.out.endsWith(" - 2 fichiers ont été copiés\n"));

    // A volume without the card's folder ends in the alarm and exit code 1.
    QTemporaryDir bare;
    result = runImport({"--drive", bare.path()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.out.startsWith("ERREUR !\n"));
}

// The alarm keeps its capitals in every language: "ERREUR" is not "Erreur".
TEST_F(ImportCommandTest, CardNotFoundAlarmKeepsItsCapitalsInDutchAndGerman)
{
    ASSERT_TRUE(QFile::copy(ZOLEN_SOURCE_DIR "/data/Zolen_Tra.ini", home.filePath("Zolen_Tra.ini")));
    QTemporaryDir bare;
    for (const auto &[language, alarm] : {std::pair{"2067", "FOUT!\n"}, std::pair{"1031", "FEHLER!\n"}}) {
        // The LANG setting is rewritten in each round and read by the new process: 2067 brings the
        // Dutch alarm, 1031 the German one. The translations come from the file copied into the
        // home folder above.
        writeFile(home.filePath("Korvel.ini"), QByteArray("[UTI]\r\nLANG=") + language + "\r\n");
        const auto result = runImport({"--drive", bare.path()});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.out.startsWith(alarm)) << result.out.toStdString();
    }
}

TEST_F(ImportCommandTest, RunStoppedByAnErrorExitsWithOne)
{
    const auto result = runImport({"--card", volume.filePath("no/such/card")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.out.contains(" - Erreur:La carte flash n'est plus accessible: ")) << result.out.toStdString();
    // The closing count must be missing too: a stopped run may not look like a finished one.
    EXPECT_FALSE(result.out.contains("fichiers ont été copiés"));
}

// The first run's copies all, the second one's waits for it and then finds nothing
// new; the list of finished months is the second run's, which found them complete.
TEST_F(ImportCommandTest, TwoImportsIntoOneStoreTakeTurns)
{
    // A third file in an earlier month, so that the list of finished months has two entries to
    // show.
    writeFile(card + "/2015/02/Z001_10.CSV", csvReport(1, QDate(2015, 2, 10), {}));
    const QString waiting = " - Une autre importation est en cours dans ce dossier de données; Zolen attend qu'elle se termine...\n";
    // The test takes the lock before it starts the processes. Otherwise the first could be done
    // before the second begins, and neither would have to wait. The optional lets the lock go at a
    // chosen moment.
    std::optional<StoreLock> held(std::in_place, home.filePath("DataXZ"));

    QProcess runs[2];
    QString out[2];
    for (QProcess &run : runs)
        run.start(ZOLEN_BINARY_DIR "/zolen-cli", {"--home", home.path(), "--model", "4", "import", "--card", card});
    QElapsedTimer clock;
    clock.start();
    // Collects output until the waiting line has arrived, the process has ended or the 30 seconds
    // shared by both runs are over; the last two cases then fail in the comparisons below.
    for (int i = 0; i < 2; ++i)
        while (!out[i].contains(waiting) && runs[i].state() != QProcess::NotRunning && clock.elapsed() < 30000) {
            runs[i].waitForReadyRead(100);
            out[i] += QString::fromUtf8(runs[i].readAllStandardOutput());
        }
    // Exact equality, not just a match: while the lock is held, neither process may print anything
    // beyond the waiting line.
    ASSERT_EQ(out[0].toStdString(), waiting.toStdString());
    ASSERT_EQ(out[1].toStdString(), waiting.toStdString());
    held.reset();

    QStringList outputs;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(runs[i].waitForFinished(30000));
        EXPECT_EQ(runs[i].exitCode(), 0) << runs[i].readAllStandardError().toStdString();
        // The part read before the release is already in out, so what is left in the pipe is added
        // to it.
        outputs.append(out[i] + QString::fromUtf8(runs[i].readAllStandardOutput()));
    }
    // Which process gets the lock first is left to chance. The texts are equal up to " - ", and
    // the digit sorts before the letter, so the run that copied comes first.
    outputs.sort(); // " - 3" before " - I"
    EXPECT_EQ(outputs[0].toStdString(), (waiting + "Copie des fichiers de la carte flash...\n - 3 fichiers ont été copiés\n").toStdString());
    EXPECT_EQ(outputs[1].toStdString(), (waiting + "Copie des fichiers de la carte flash...\n - Il n'y a pas de nouveaux fichiers\n").toStdString());
    EXPECT_EQ(readFile(home.filePath("Zolen-D.txt")), "2015\\02\r\n2015\\03\r\n");
}

TEST_F(ImportCommandTest, UsageErrorsExitWithTwo)
{
    // No source at all, two sources at once, an option without a value, an empty value and a
    // misspelt option.
    const QStringList cases[] = {{}, {"--card", card, "--drive", volume.path()}, {"--card"}, {"--card", ""}, {"--cards", card}};
    for (const QStringList &arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        EXPECT_EQ(runImport(arguments).exitCode, 2);
    }
    // Some cases name a card that does exist, so the missing journal shows that the command
    // stopped before copying.
    EXPECT_FALSE(QFileInfo::exists(home.filePath("DataXZ/EJ150315.TXT")));
}

} // namespace
