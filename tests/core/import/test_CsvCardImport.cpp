/*
 * Runs importFromCsvCard on a card built in a temporary folder and checks what lands below DataXZ
 * in the test environment's home folder. SetUp lays out the card, run() makes one import, and
 * storedFiles() and doneMonths() read the results back from disk. The store and the finished-month
 * list stay between the runs of one test, so the number and order of run() calls decide which
 * months are still opened.
 */
#include "import/CsvCardImport.h"

#include "CardFixtures.h"
#include "TestSupport.h"

#include "import/DoneMonths.h"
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

const QDate oldDay(2015, 3, 15);
const QString oldMonth = QStringLiteral("2015/03/");

class CsvCardImportTest : public ::testing::Test {
protected:
    ImportTestEnvironment env{4};
    QTemporaryDir card;
    QString thisMonth = QDate::currentDate().toString(QStringLiteral("yyyy/MM/"));

    void SetUp() override
    {
        const QList<ItemLine> items{{"0001", "CAFE", "2", "3.00"}};
        // z004 is in small letters to show that the stored name is put in capitals; Z003 and X001
        // are on the card but are not expected in the store.
        for (const char *name : {"Z001_15.CSV", "z004_15.csv", "Z009_15.CSV", "Z011_15.CSV",
                                 "Z016_16.CSV", "Z003_15.CSV", "X001_15.CSV"})
            put(oldMonth + QString::fromLatin1(name), csvReport(1, oldDay, items));
        put(thisMonth + QStringLiteral("Z002_01.CSV"), csvReport(2, QDate::currentDate(), items));
        put(QStringLiteral("EJ150315.TXT"), journal({"VENTE 1"}));
        put(QStringLiteral("2015/notes.txt"), "not a month");
    }

    void put(const QString &relative, const QByteArray &bytes) { writeFile(card.filePath(relative), bytes); }

    // A new ImportRun for each call makes copiedCount the figure of that call alone. If the import
    // throws, the run is lost with it.
    ImportRun run(bool rereadAll = false)
    {
        ImportRun run;
        run.settings = env.settings;
        run.cardFolder = card.path() + QLatin1Char('/');
        run.readAllFolders = rereadAll;
        importFromCsvCard(run);
        return run;
    }

    QStringList storedFiles() const { return filesBelow(env.homeFolder() + QStringLiteral("/DataXZ")); }
    QStringList doneMonths() const { return loadDoneMonths(env.homeFolder() + QStringLiteral("/Zolen-D.txt")); }
};

TEST_F(CsvCardImportTest, CopiesSelectedReportsAndJournalsUnderNamesInCapitals)
{
    EXPECT_EQ(run().copiedCount, 7);
    EXPECT_THAT(storedFiles(), UnorderedElementsAreArray(QStringList{
                                  oldMonth + "Z001_15.CSV", oldMonth + "Z004_15.CSV", oldMonth + "Z009_15.CSV",
                                  oldMonth + "Z011_15.CSV", oldMonth + "Z016_16.CSV", thisMonth + "Z002_01.CSV",
                                  "EJ150315.TXT"}));
    EXPECT_EQ(readFile(env.homeFolder() + "/DataXZ/" + oldMonth + "Z004_15.CSV"),
              readFile(card.filePath(oldMonth + "z004_15.csv")));
}

TEST_F(CsvCardImportTest, OptionsSelectReportMasksJournalsAlwaysCome)
{
    const struct {
        bool *option;
        const char *kept;
    } cases[] = {{&env.settings.options.functions, "Z001_15.CSV"}, {&env.settings.options.pluItems, "Z004_15.CSV"}, {&env.settings.options.hourly, "Z009_15.CSV"},
                 {&env.settings.options.cashiers, "Z011_15.CSV"}, {&env.settings.options.eanItems, "Z016_16.CSV"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kept);
        // The store must be empty for each case, or files left by the case before would show up in
        // the listing.
        QDir(env.homeFolder() + "/DataXZ").removeRecursively();
        for (bool *option : {&env.settings.options.functions, &env.settings.options.transactions, &env.settings.options.pluItems, &env.settings.options.departments, &env.settings.options.groups, &env.settings.options.hourly,
                             &env.settings.options.cashiers, &env.settings.options.eanItems, &env.settings.options.journals})
            *option = false;
        *c.option = true;
        // The forced read opens the month folders whatever the finished list says. One report plus
        // the journal makes 2, although the journals flag is off as well.
        EXPECT_EQ(run(true).copiedCount, 2);
        EXPECT_THAT(storedFiles(), UnorderedElementsAreArray(
                                      QStringList{oldMonth + QString::fromLatin1(c.kept), "EJ150315.TXT"}));
    }
}

TEST_F(CsvCardImportTest, SecondRunCopiesNothingAndFinishedMonthsAreNotOpenedAgain)
{
    run();
    EXPECT_TRUE(doneMonths().isEmpty()); // every month had new files
    // Nothing new is found this time, which is what lets March 2015 enter the list.
    EXPECT_EQ(run().copiedCount, 0);
    EXPECT_EQ(doneMonths(), QStringList{QStringLiteral("2015\\03")}); // the month in progress stays open

    // A file that appears in a finished month is left alone...
    put(oldMonth + "Z001_16.CSV", csvReport(1, oldDay.addDays(1), {}));
    put(thisMonth + "Z002_02.CSV", csvReport(2, QDate::currentDate(), {}));
    // Z002_02 of the current month is the one copied; Z001_16 lies in March, which the list now
    // closes.
    EXPECT_EQ(run().copiedCount, 1);
    // ...until a forced re-read opens every month and rebuilds the list.
    EXPECT_EQ(run(true).copiedCount, 1);
    // March got a new file in this run, so it is not finished; the current month stays open
    // anyway.
    EXPECT_TRUE(doneMonths().isEmpty());
    EXPECT_TRUE(storedFiles().contains(oldMonth + "Z001_16.CSV"));
}

TEST_F(CsvCardImportTest, CardFileOfAnotherSizeReplacesTheStoredCopy)
{
    // One run only: a second would list March as finished, and the rewritten file would then be
    // left alone.
    run();
    const QByteArray rewritten = csvReport(1, oldDay, {{"0001", "CAFE", "2", "3.00"}, {"0002", "THE", "1", "2.00"}});
    put(oldMonth + "Z001_15.CSV", rewritten);
    EXPECT_EQ(run().copiedCount, 1);
    EXPECT_EQ(readFile(env.homeFolder() + "/DataXZ/" + oldMonth + "Z001_15.CSV"), rewritten);
}

TEST_F(CsvCardImportTest, EmptyCardCopiesNothingAndWritesAnEmptyList)
{
    QDir(card.path()).removeRecursively();
    // removeRecursively takes the folder itself away too, so it is made again: the card is present
    // but empty, not pulled out.
    QDir().mkpath(card.path());
    EXPECT_EQ(run().copiedCount, 0);
    EXPECT_TRUE(QFileInfo::exists(env.homeFolder() + "/Zolen-D.txt"));
    EXPECT_TRUE(doneMonths().isEmpty());
}

TEST_F(CsvCardImportTest, CardPulledOutDuringTheRunEndsItKeepingFinishedFiles)
{
    // This month is not on the card, so finding it at the end shows that the old list was kept.
    writeFile(env.homeFolder() + "/Zolen-D.txt", "2014\\12\r\n");
    int files = 0;
    // The card vanishes at the third step, when two files are complete, hence the copiedCount of 2
    // below.
    env.onStep = [&] {
        if (++files == 3)
            QDir(card.path()).removeRecursively();
    };
    // Built here and not through run(), which would lose copiedCount when the import throws.
    ImportRun run;
    run.settings = env.settings;
    run.cardFolder = card.path() + QLatin1Char('/');
    EXPECT_THROW(importFromCsvCard(run), Error);
    EXPECT_EQ(run.copiedCount, 2);
    const QStringList stored = storedFiles();
    ASSERT_EQ(stored.size(), 2);
    for (const QString &file : stored)
        EXPECT_EQ(readFile(env.homeFolder() + "/DataXZ/" + file).size(), csvReport(1, oldDay, {{"0001", "CAFE", "2", "3.00"}}).size());
    EXPECT_EQ(doneMonths(), QStringList{QStringLiteral("2014\\12")}); // written back after the error
}

TEST(DoneMonthsTest, MonthIsOverMoreThanTwoDaysAfterItsEnd)
{
    const double end = 42094.99999; // 31 March 2015, end of day
    // The limit is strict: exactly 2.0 days after the end is not enough, 2.001 is.
    EXPECT_FALSE(isMonthOver(end, end + 1.0));
    EXPECT_FALSE(isMonthOver(end, end + 2.0));
    EXPECT_TRUE(isMonthOver(end, end + 2.001));
    EXPECT_TRUE(isDoneMonth({QStringLiteral("2015\\03")}, QStringLiteral("2015\\03")));
    EXPECT_FALSE(isDoneMonth({QStringLiteral("2015\\03")}, QStringLiteral("2015\\3")));
}

} // namespace
