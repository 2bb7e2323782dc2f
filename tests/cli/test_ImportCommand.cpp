#include "CardFixtures.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zolen;

using namespace cardFixtures;
using testSupport::runCli;
using testSupport::writeFile;

namespace {

class ImportCommandTest : public ::testing::Test {
protected:
    QTemporaryDir home, volume;
    QString card = volume.filePath("CASIO/SE3000/XZ");

    void SetUp() override
    {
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
    EXPECT_FALSE(result.out.contains("fichiers ont été copiés"));
}

TEST_F(ImportCommandTest, UsageErrorsExitWithTwo)
{
    const QStringList cases[] = {{}, {"--card", card, "--drive", volume.path()}, {"--card"}, {"--cards", card}};
    for (const QStringList &arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        EXPECT_EQ(runImport(arguments).exitCode, 2);
    }
    EXPECT_FALSE(QFileInfo::exists(home.filePath("DataXZ/EJ150315.TXT")));
}

} // namespace
