/*
 * Checks how text reports are placed in the store, where the date comes from the card's folder
 * name and not from the file name. TextStorePath is first tested alone, on folder and file names
 * and on the report options. Whole runs follow, through the fixture's Run, to check a first copy,
 * a second run with nothing to do, a rewritten file and a card that disappears. Card and store are
 * temporary, so each test starts with both empty.
 */
#include "cardFixtures.h"
#include "testSupport.h"

#include "app/zolUglobal.h"
#include "common/utiUStrings.h"
#include "import/zolUimportRun.h"
#include "import/zolUimportText.h"

#include <QDir>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace cardFixtures;
using testSupport::readFile;
using testSupport::writeFile;
using ::testing::UnorderedElementsAreArray;

namespace {

class TextImport : public ::testing::Test {
protected:
    TImportTestEnv env{1};
    QTemporaryDir card;

    QString Store(const QString &relative) const { return env.Home() + "/DataXZ/" + relative; }
    void Put(const QString &relative, const QByteArray &bytes) { writeFile(card.filePath(relative), bytes); }

    TImportRun Run()
    {
        TImportRun run;
        run.CardFolder = card.path() + QLatin1Char('/');
        ImportFromCardText(run);
        return run;
    }
};

TEST_F(TextImport, StorePathOfCardFiles)
{
    // The folder reads as day, month, year: 150312 is 15 March 2012, so Z001.TXT goes to 2012/03
    // with the suffix _15. A journal, number 048, keeps the six digits as they stand and goes to
    // the top of the store. In XZ/9/50312 the last folder has only five digits, and the 9 before
    // the slash does not make up the sixth.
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
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.folder) + "/" + c.name);
        const QString path = TextStorePath(card.filePath(c.folder), QString::fromLatin1(c.name));
        // An empty expected text starts with the terminating zero, so the test on its first
        // character selects the empty path of a refused file.
        EXPECT_EQ(path, *c.expected ? QDir::toNativeSeparators(Store(c.expected)) : QString());
    }
}

TEST_F(TextImport, OptionsSelectReportNumbers)
{
    // The first of the three digits does not matter in these cases: Z001 and Z201 both follow
    // optUse001, and Z206 follows optUse006. Number 26 is the one that goes with optUse016.
    const struct {
        const char *name;
        bool *option;
    } cases[] = {{"Z001.TXT", &optUse001}, {"Z201.TXT", &optUse001}, {"Z102.TXT", &optUse002},
                 {"Z004.TXT", &optUse004}, {"Z105.TXT", &optUse005}, {"Z206.TXT", &optUse006},
                 {"Z009.TXT", &optUse009}, {"Z026.TXT", &optUse016}, {"Z048.TXT", &optUse048}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        *c.option = false;
        // No file is written to the card in this test: the path is worked out from the names
        // alone. Each option is switched back on afterwards, so that the next case depends on its
        // own option only.
        EXPECT_TRUE(TextStorePath(card.filePath("150312"), QString::fromLatin1(c.name)).isEmpty());
        *c.option = true;
        EXPECT_FALSE(TextStorePath(card.filePath("150312"), QString::fromLatin1(c.name)).isEmpty());
    }
    optUse016 = false; // report 16 is not the EAN report of these registers
    EXPECT_FALSE(TextStorePath(card.filePath("150312"), QStringLiteral("Z016.TXT")).isEmpty());
}

TEST_F(TextImport, CardToStoreOnceThenOnlyRewrittenFiles)
{
    const QDate day(2012, 3, 15);
    Put("XZ/150312/Z001.TXT", TextReport(1, day, {{"01", "CASH", "1", "10.00"}}));
    Put("XZ/150312/z004.txt", TextReport(4, day, {}));
    // One level deeper and a day later: the extra folder leaves no trace in the store, and the
    // suffix _16 keeps this report apart from the Z001 of the 15th.
    Put("XZ/sub/160312/Z001.TXT", TextReport(1, day.addDays(1), {}));
    Put("XZ/150312/Z048.TXT", Journal({"VENTE"}));
    Put("XZ/Z001.TXT", TextReport(1, day, {}));
    Put("XZ/150312/A001.TXT", TextReport(1, day, {}));

    // Six files are on the card. XZ/Z001.TXT has no date folder and A001.TXT does not start with
    // Z, so 4 are copied.
    EXPECT_EQ(Run().CopiedCount, 4);
    EXPECT_THAT(FilesBelow(env.Home() + "/DataXZ"),
                UnorderedElementsAreArray(QStringList{"2012/03/Z001_15.TXT", "2012/03/Z004_15.TXT",
                                                      "2012/03/Z001_16.TXT", "EJ150312.TXT"}));
    EXPECT_EQ(readFile(Store("2012/03/Z004_15.TXT")), readFile(card.filePath("XZ/150312/z004.txt")));

    EXPECT_EQ(Run().CopiedCount, 0);
    const QByteArray rewritten = TextReport(1, day, {{"01", "CASH", "2", "20.00"}, {"02", "CARD", "1", "5.00"}});
    // The second item makes the file longer than the stored copy, and only this file is copied
    // again.
    Put("XZ/150312/Z001.TXT", rewritten);
    EXPECT_EQ(Run().CopiedCount, 1);
    EXPECT_EQ(readFile(Store("2012/03/Z001_15.TXT")), rewritten);
}

TEST_F(TextImport, CardPulledOutDuringTheRunEndsItKeepingFinishedFiles)
{
    // All three files have the same content, so the check at the end holds whichever of them is
    // copied first.
    for (const char *name : {"Z001.TXT", "Z002.TXT", "Z004.TXT"})
        Put(QStringLiteral("XZ/150312/") + name, TextReport(1, QDate(2012, 3, 15), {}));
    int files = 0;
    env.OnBreathe = [&] {
        // The card goes at the second breathe, when one file has been completed.
        if (++files == 2)
            QDir(card.path()).removeRecursively();
    };
    TImportRun run;
    run.CardFolder = card.path() + QLatin1Char('/');
    EXPECT_THROW(ImportFromCardText(run), EZolError);
    EXPECT_EQ(run.CopiedCount, 1);
    const QStringList stored = FilesBelow(env.Home() + "/DataXZ");
    // Stops the test here if the store is empty, since first() needs an element.
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(readFile(Store(stored.first())), TextReport(1, QDate(2012, 3, 15), {}));
}

} // namespace
