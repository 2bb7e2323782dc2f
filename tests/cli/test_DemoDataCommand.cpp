/*
 * Runs the command-line program's demo-data command as a separate process and checks its exit
 * code, its output and the files it leaves. Each test has its own temporary home folder, passed
 * with --home, so the generated card lies beside the store that the later import fills. The first
 * test takes the files through the whole chain of generator, import and workbook; the others cover
 * the language folder, wrong arguments and a folder that can't be created.
 */
#include "CardFixtures.h"
#include "TestSupport.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zolen;

using cardFixtures::filesBelow;
using testSupport::runCli;

namespace {

class CliDemoDataTest : public ::testing::Test {
protected:
    QTemporaryDir home;
    testSupport::ProcessResult run(const QStringList &arguments)
    {
        return runCli(QStringList{"--home", home.path()} + arguments);
    }
};

// What the generator writes, the import takes and the month build reads without an error line.
TEST_F(CliDemoDataTest, SampleFilesImportAndBuild)
{
    // The range crosses both 29 February of a leap year and the end of a month, so two months have
    // to be built below.
    auto result = run({"demo-data", "--from", "2024-02-28", "--to", "2024-03-01"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, "28-02-24\n29-02-24\n01-03-24\n");
    // Three days with four files each: the reports Z001, Z004 and Z005 and the journal. The import
    // below must then report the same 12.
    EXPECT_EQ(filesBelow(home.filePath("CASIO")).size(), 3 * 4);

    result = run({"--model", "4", "import", "--card", home.filePath("CASIO/SE3000/XZ-FR")});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, "Copie des fichiers de la carte flash...\n - 12 fichiers ont été copiés\n");

    for (const char *month : {"2024-02", "2024-03"}) {
        const QString output = home.filePath(QString(month) + ".xls");
        result = run({"--model", "4", "workbook", "--month", month, "--output", output});
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_FALSE(result.out.contains("Erreur")) << result.out.toStdString();
        // An unknown report number is logged and the build goes on, so the exit code alone would
        // not show it.
        EXPECT_FALSE(result.out.contains("Invalid File")) << result.out.toStdString();
        EXPECT_GT(QFileInfo(output).size(), 0) << month;
    }
}

TEST_F(CliDemoDataTest, LanguageChoosesTheFolder)
{
    const auto result = run({"demo-data", "--from", "2011-03-15", "--to", "2011-03-15", "--lang", "NL"});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(filesBelow(home.path()),
              (QStringList{"CASIO/SE3000/XZ-NL/2011/03/Z001_15.CSV", "CASIO/SE3000/XZ-NL/2011/03/Z004_15.CSV",
                           "CASIO/SE3000/XZ-NL/2011/03/Z005_15.CSV", "CASIO/SE3000/XZ-NL/EJ150311.TXT"}));
}

TEST_F(CliDemoDataTest, BadDaysAndArgumentsExitWithTwo)
{
    // Besides missing and reversed days, this covers a month of one digit, the wrong order of
    // parts, days that don't exist (2023 has no 29 February), a language in small letters, an
    // option without its value and an unknown option.
    const QStringList cases[] = {
        {},
        {"--from", "2024-03-01"},
        {"--to", "2024-03-01"},
        {"--from", "2024-3-01", "--to", "2024-03-02"},
        {"--from", "01-03-2024", "--to", "2024-03-02"},
        {"--from", "2024-02-30", "--to", "2024-03-02"},
        {"--from", "2023-02-29", "--to", "2023-03-02"},
        {"--from", "2024-03-02", "--to", "2024-03-01"},
        {"--from", "2024-03-01", "--to", "2024-03-02", "--lang", "fr"},
        {"--from", "2024-03-01", "--to", "2024-03-02", "--lang"},
        {"--from", "2024-03-01", "--to", "2024-03-02", "--days", "3"},
    };
    for (const QStringList &arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const auto result = run(QStringList{"demo-data"} + arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.err.startsWith("zolen-cli: ")) << result.err.toStdString();
    }
    // The cases share one home, so a single look at the end shows that none of them wrote a file.
    EXPECT_TRUE(filesBelow(home.path()).isEmpty());
}

TEST_F(CliDemoDataTest, UnwritableFolderExitsWithOne)
{
    // A plain file under the name of the folder makes its creation fail whatever rights the user
    // has. This is an error of the run, hence 1 and not the 2 of wrong arguments.
    testSupport::writeFile(home.filePath("CASIO"), "not a folder");
    const auto result = run({"demo-data", "--from", "2024-03-01", "--to", "2024-03-01"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains("Erreur en créant le répertoire:")) << result.err.toStdString();
}

} // namespace
