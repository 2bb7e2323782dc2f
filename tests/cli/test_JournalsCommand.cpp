// journals and journal: the listing newest first by model, one journal as
// UTF-8 text, and the refusals.
#include "TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zolen;

using testSupport::runCli;
using testSupport::writeFile;

namespace {

// Gives a test its own temporary home with four journals in DataXZ, so a test can add files or
// settings without touching another's.
class CliJournalsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // The expected weekdays (mar., mer.) are French, so the locale has to be in place before
        // the command runs.
        qputenv("LC_ALL", "fr_FR.UTF-8");
        writeFile(home.filePath("DataXZ/EJ010311.TXT"), "one\r\n");
        // The length 9 is needed because the text holds a NUL, where a plain C string would end.
        // In Windows-1252, E9 is é and 80 is €; the NUL must be gone from the printed text.
        writeFile(home.filePath("DataXZ/EJ150311.TXT"), QByteArray("Caf\xe9\0 \x80\r\n", 9));
        // The name reads as 31 February 2011, a day that does not exist, so the listing has to
        // leave this file out.
        writeFile(home.filePath("DataXZ/EJ310211.TXT"), "bad day\r\n");
        writeFile(home.filePath("DataXZ/J02032011.TXT"), "vr\r\n");
    }
    void TearDown() override { qputenv("LC_ALL", "C.UTF-8"); }
    QTemporaryDir home;
};

TEST_F(CliJournalsTest, ListsByModelNewestFirst)
{
    // Models 1 and 4 share the EJ files, but model 1 also prints a time. Model 7 takes the J file
    // with the four-digit year instead.
    const struct {
        const char *model;
        const char *expected;
    } cases[] = {
        {"1", "15-03-11 mar. 00:00\tEJ150311.TXT\n01-03-11 mar. 00:00\tEJ010311.TXT\n"},
        {"4", "15-03-11 mar.\tEJ150311.TXT\n01-03-11 mar.\tEJ010311.TXT\n"},
        {"7", "02-03-11 mer.\tJ02032011.TXT\n"},
    };
    for (const auto &c : cases) {
        const auto result = runCli({"--home", home.path(), "--model", c.model, "journals"});
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(result.out, QString::fromUtf8(c.expected)) << c.model;
    }
}

TEST_F(CliJournalsTest, ShowsOneJournalAsText)
{
    // The stored name is in capitals, so this lower-case request succeeds through the match that
    // ignores letter case.
    const auto result = runCli({"--home", home.path(), "--model", "1", "journal", "ej150311.txt"});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, QString::fromUtf8("Café €\n"));
}

TEST_F(CliJournalsTest, ExactNameWinsOverALetterCaseMatch)
{
    // Needs a file system that tells letter case apart; elsewhere this would overwrite
    // EJ010311.TXT and the first case below would fail.
    writeFile(home.filePath("DataXZ/ej010311.txt"), "small\r\n");
    const struct {
        const char *name;
        const char *expected;
    } cases[] = {
        {"EJ010311.TXT", "one\n"},
        {"ej010311.txt", "small\n"},
    };
    for (const auto &c : cases) {
        const auto result = runCli({"--home", home.path(), "--model", "1", "journal", c.name});
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(result.out, QString::fromUtf8(c.expected)) << c.name;
    }
}

TEST_F(CliJournalsTest, RefusesWhatTheListingDoesNotHold)
{
    // Exit code 1 means a well-formed request for a journal that is not listed, even if the file
    // exists, as with the relative path. Exit code 2 means a malformed command line: a missing
    // name or an extra argument.
    const struct {
        QStringList arguments;
        int exitCode;
    } cases[] = {
        {{"--model", "1", "journal", "EJ310211.TXT"}, 1},     // not a valid day
        {{"--model", "1", "journal", "J02032011.TXT"}, 1},    // another family's
        {{"--model", "1", "journal", "../DataXZ/EJ010311.TXT"}, 1},
        {{"--model", "1", "journal"}, 2},
        {{"--model", "1", "journals", "extra"}, 2},
    };
    for (const auto &c : cases) {
        const auto result = runCli(QStringList{"--home", home.path()} + c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(result.out.isEmpty());
        EXPECT_FALSE(result.err.isEmpty());
    }
}

TEST_F(CliJournalsTest, RefusalSpeaksTheStoredLanguage)
{
    ASSERT_TRUE(QFile::copy(ZOLEN_SOURCE_DIR "/data/Zolen_Tra.ini", home.filePath("Zolen_Tra.ini")));
    // The locale is still French here, so the German message shows that the stored LANG decides
    // the language of errors.
    writeFile(home.filePath("Korvel.ini"), "[UTI]\r\nLANG=1031\r\n");
    const auto result = runCli({"--home", home.path(), "--model", "1", "journal", "EJ310211.TXT"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "zolen-cli: Das Datenverzeichnis " + home.filePath("DataXZ/")
                              + " enth\u00e4lt das Journal EJ310211.TXT nicht\n");
}

} // namespace
