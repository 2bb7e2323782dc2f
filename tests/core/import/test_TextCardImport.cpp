/*
 * Checks the import of text report cards, first the rule that maps a card file to its store path,
 * then whole runs of importFromTextCard(). storePathOfTextFile() works from the folder, the file
 * name and the options, and an empty path means that the file is not imported. The run tests put
 * files on a temporary card and compare the store below DataXZ, which stays between the runs of
 * one test.
 */
#include "import/TextCardImport.h"

#include "CardFixtures.h"
#include "TestSupport.h"

#include "import/ImportRun.h"
#include "program/Options.h"
#include "text/TextHelpers.h"

#include <QDir>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace zolen;

using namespace cardFixtures;
using testSupport::readFile;
using testSupport::writeFile;
using ::testing::UnorderedElementsAreArray;

namespace {

class TextCardImportTest : public ::testing::Test {
protected:
    ImportTestEnvironment env{1};
    QTemporaryDir card;

    QString storePath(const QString &relative) const { return env.homeFolder() + "/DataXZ/" + relative; }
    void put(const QString &relative, const QByteArray &bytes) { writeFile(card.filePath(relative), bytes); }

    ImportRun run()
    {
        ImportRun run;
        run.settings = env.settings;
        run.cardFolder = card.path() + QLatin1Char('/');
        importFromTextCard(run);
        return run;
    }
};

// The folder name is a date, day first: 150312 is 15 March 2012, giving the year and month folders
// and the _15 of the file name. A report keeps its three digits, while 048 becomes a journal named
// after the whole date.
TEST_F(TextCardImportTest, StorePathOfCardFiles)
{
    const struct {
        const char *folder;
        const char *name;
        const char *expected; // below DataXZ; "" when not imported
    } cases[] = {
        {"XZ/150312", "Z001.TXT", "2012/03/Z001_15.TXT"},
        {"XZ/150312/", "Z104.TXT", "2012/03/Z104_15.TXT"},
        {"XZ/150312", "Z048.TXT", "EJ150312.TXT"},
        {"XZ/150312", "Z0481234.TXT", "EJ1503124.TXT"},  // 12 characters: the 8th is kept
        {"XZ/150312", "Z048123.TXT", "EJ150312.TXT"},
        {"XZ/150312", "Z011.TXT", "2012/03/Z011_15.TXT"},
        {"XZ/150312", "Z003.TXT", "2012/03/Z003_15.TXT"},
        {"XZ/1503a2", "Z001.TXT", ""},
        {"XZ", "Z001.TXT", ""},
        {"XZ/9/50312", "Z001.TXT", ""},
        {"XZ/150312", "ZAB1.TXT", ""},
    };
    // The last cases give no path: a letter in the date, no date folder, six digits split over two
    // folders (9/50312), and a name without a number after the Z.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.folder) + "/" + c.name);
        const QString path = storePathOfTextFile(card.filePath(c.folder), QString::fromLatin1(c.name), env.settings.options);
        EXPECT_EQ(path, *c.expected ? QDir::toNativeSeparators(storePath(c.expected)) : QString());
    }
}

TEST_F(TextCardImportTest, OptionsSelectReportNumbers)
{
    // The last two digits pick the option, so Z001 and Z201 share one. Unlike in the CSV import,
    // journals can be switched off here.
    const struct {
        const char *name;
        bool *option;
    } cases[] = {{"Z001.TXT", &env.settings.options.functions}, {"Z201.TXT", &env.settings.options.functions}, {"Z102.TXT", &env.settings.options.transactions},
                 {"Z004.TXT", &env.settings.options.pluItems}, {"Z105.TXT", &env.settings.options.departments}, {"Z206.TXT", &env.settings.options.groups},
                 {"Z009.TXT", &env.settings.options.hourly}, {"Z026.TXT", &env.settings.options.eanItems}, {"Z048.TXT", &env.settings.options.journals}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        *c.option = false;
        EXPECT_TRUE(storePathOfTextFile(card.filePath("150312"), QString::fromLatin1(c.name), env.settings.options).isEmpty());
        *c.option = true;
        EXPECT_FALSE(storePathOfTextFile(card.filePath("150312"), QString::fromLatin1(c.name), env.settings.options).isEmpty());
    }
    env.settings.options.eanItems = false; // report 16 is not the EAN report of these registers
    EXPECT_FALSE(storePathOfTextFile(card.filePath("150312"), QStringLiteral("Z016.TXT"), env.settings.options).isEmpty());
}

TEST_F(TextCardImportTest, CardToStoreOnceThenOnlyRewrittenFiles)
{
    const QDate day(2012, 3, 15);
    put("XZ/150312/Z001.TXT", textReport(1, day, {{"01", "CASH", "1", "10.00"}}));
    put("XZ/150312/z004.txt", textReport(4, day, {}));
    // The date folder may lie deeper below XZ; its 16 keeps this Z001 apart from the one of the
    // day before.
    put("XZ/sub/160312/Z001.TXT", textReport(1, day.addDays(1), {}));
    put("XZ/150312/Z048.TXT", journal({"VENTE"}));
    // This file and the next do not count: one lies outside a date folder, the other does not
    // start with Z.
    put("XZ/Z001.TXT", textReport(1, day, {}));
    put("XZ/150312/A001.TXT", textReport(1, day, {}));

    EXPECT_EQ(run().copiedCount, 4);
    EXPECT_THAT(filesBelow(env.homeFolder() + "/DataXZ"),
                UnorderedElementsAreArray(QStringList{"2012/03/Z001_15.TXT", "2012/03/Z004_15.TXT",
                                                      "2012/03/Z001_16.TXT", "EJ150312.TXT"}));
    EXPECT_EQ(readFile(storePath("2012/03/Z004_15.TXT")), readFile(card.filePath("XZ/150312/z004.txt")));

    EXPECT_EQ(run().copiedCount, 0);
    // The second row makes the report longer than the stored copy.
    const QByteArray rewritten = textReport(1, day, {{"01", "CASH", "2", "20.00"}, {"02", "CARD", "1", "5.00"}});
    put("XZ/150312/Z001.TXT", rewritten);
    EXPECT_EQ(run().copiedCount, 1);
    EXPECT_EQ(readFile(storePath("2012/03/Z001_15.TXT")), rewritten);
}

TEST_F(TextCardImportTest, CardPulledOutDuringTheRunEndsItKeepingFinishedFiles)
{
    // Each file gets the bytes of report 1 whatever its name, so the last check holds for
    // whichever is copied first.
    for (const char *name : {"Z001.TXT", "Z002.TXT", "Z004.TXT"})
        put(QStringLiteral("XZ/150312/") + name, textReport(1, QDate(2012, 3, 15), {}));
    int files = 0;
    // The card vanishes at the second step, after one finished file, hence a count of 1.
    env.onStep = [&] {
        if (++files == 2)
            QDir(card.path()).removeRecursively();
    };
    // Built here and not through run(), since the count must still be readable after the
    // exception.
    ImportRun run;
    run.settings = env.settings;
    run.cardFolder = card.path() + QLatin1Char('/');
    EXPECT_THROW(importFromTextCard(run), Error);
    EXPECT_EQ(run.copiedCount, 1);
    const QStringList stored = filesBelow(env.homeFolder() + "/DataXZ");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(readFile(storePath(stored.first())), textReport(1, QDate(2012, 3, 15), {}));
}

} // namespace
