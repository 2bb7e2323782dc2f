/*
 * Runs the CSV importer on a temporary card and checks which files reach the store, under which
 * names, and which months later runs leave closed. The fixture fills the card with one past month,
 * the current month and a journal. Run starts the importer with a new TImportRun, while the DataXZ
 * folder and the month list Zolen-D.txt stay in the test home between calls. The result of a run
 * therefore depends on the runs before it.
 */
#include "cardFixtures.h"
#include "testSupport.h"

#include "app/zolUglobal.h"
#include "common/utiUStrings.h"
#include "import/zolUdoneMonths.h"
#include "import/zolUimportCsv.h"
#include "import/zolUimportRun.h"

#include <QDir>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace cardFixtures;
using testSupport::readFile;
using testSupport::writeFile;
using ::testing::UnorderedElementsAreArray;

namespace {

const QDate oldDay(2015, 3, 15);
const QString oldMonth = QStringLiteral("2015/03/");

class CsvImport : public ::testing::Test {
protected:
    TImportTestEnv env{4};
    QTemporaryDir card;
    // Taken from the clock, so that the card holds a month still in progress beside the finished
    // one.
    QString thisMonth = QDate::currentDate().toString(QStringLiteral("yyyy/MM/"));

    void SetUp() override
    {
        // All reports of the old month get the same bytes, so only the name can decide what is
        // taken. Z003 and X001 are there to be left out.
        const QList<ItemLine> items{{"0001", "CAFE", "2", "3.00"}};
        for (const char *name : {"Z001_15.CSV", "z004_15.csv", "Z009_15.CSV", "Z011_15.CSV",
                                 "Z016_16.CSV", "Z003_15.CSV", "X001_15.CSV"})
            Put(oldMonth + QString::fromLatin1(name), CsvReport(1, oldDay, items));
        Put(thisMonth + QStringLiteral("Z002_01.CSV"), CsvReport(2, QDate::currentDate(), items));
        Put(QStringLiteral("EJ150315.TXT"), Journal({"VENTE 1"}));
        // A plain file among the month folders: it must be neither copied nor entered in the list
        // as a month.
        Put(QStringLiteral("2015/notes.txt"), "not a month");
    }

    void Put(const QString &relative, const QByteArray &bytes) { writeFile(card.filePath(relative), bytes); }

    // With allDirs set, months already listed as done are opened again.
    TImportRun Run(bool allDirs = false)
    {
        TImportRun run;
        run.CardFolder = card.path() + QLatin1Char('/');
        run.AllDirs = allDirs;
        ImportFromCardCsv(run);
        return run;
    }

    QStringList StoreFiles() const { return FilesBelow(env.Home() + QStringLiteral("/DataXZ")); }
    QStringList DoneMonths() const { return LoadDoneMonths(env.Home() + QStringLiteral("/Zolen-D.txt")); }
};

TEST_F(CsvImport, CopiesSelectedReportsAndJournalsUnderNamesInCapitals)
{
    EXPECT_EQ(Run().CopiedCount, 7);
    EXPECT_THAT(StoreFiles(), UnorderedElementsAreArray(QStringList{
                                  oldMonth + "Z001_15.CSV", oldMonth + "Z004_15.CSV", oldMonth + "Z009_15.CSV",
                                  oldMonth + "Z011_15.CSV", oldMonth + "Z016_16.CSV", thisMonth + "Z002_01.CSV",
                                  "EJ150315.TXT"}));
    EXPECT_EQ(readFile(env.Home() + "/DataXZ/" + oldMonth + "Z004_15.CSV"),
              readFile(card.filePath(oldMonth + "z004_15.csv")));
    EXPECT_FALSE(JournalListUpToDate);
}

TEST_F(CsvImport, OptionsSelectReportMasksJournalsAlwaysCome)
{
    const struct {
        bool *option;
        const char *kept;
    } cases[] = {{&optUse001, "Z001_15.CSV"}, {&optUse004, "Z004_15.CSV"}, {&optUse009, "Z009_15.CSV"},
                 {&optUse011, "Z011_15.CSV"}, {&optUse016, "Z016_16.CSV"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kept);
        // The store is emptied for each case, so a count of 2 means the one selected report and
        // the journal.
        QDir(env.Home() + "/DataXZ").removeRecursively();
        for (bool *option : {&optUse001, &optUse002, &optUse004, &optUse005, &optUse006, &optUse009,
                             &optUse011, &optUse016, &optUse048})
            *option = false;
        *c.option = true;
        // A forced run opens each month, whatever the list holds from the case before. The report
        // of the current month stays out because optUse002 is off.
        EXPECT_EQ(Run(true).CopiedCount, 2);
        EXPECT_THAT(StoreFiles(), UnorderedElementsAreArray(
                                      QStringList{oldMonth + QString::fromLatin1(c.kept), "EJ150315.TXT"}));
    }
}

TEST_F(CsvImport, SecondRunCopiesNothingAndFinishedMonthsAreNotOpenedAgain)
{
    Run();
    EXPECT_TRUE(DoneMonths().isEmpty()); // every month had new files
    EXPECT_EQ(Run().CopiedCount, 0);
    // A month enters the list when a run finds nothing new in it and it is over. The first run
    // copied files from 2015/03, so only the second one can close it.
    EXPECT_EQ(DoneMonths(), QStringList{QStringLiteral("2015\\03")}); // the month in progress stays open

    // A file that appears in a finished month is left alone...
    Put(oldMonth + "Z001_16.CSV", CsvReport(1, oldDay.addDays(1), {}));
    Put(thisMonth + "Z002_02.CSV", CsvReport(2, QDate::currentDate(), {}));
    // Two files are new on the card, but Z001_16.CSV lies in the closed month, so only Z002_02.CSV
    // is copied.
    EXPECT_EQ(Run().CopiedCount, 1);
    // ...until a forced re-read opens every month and rebuilds the list.
    EXPECT_EQ(Run(true).CopiedCount, 1);
    // The forced run found a new file in 2015/03, so that month is open again.
    EXPECT_TRUE(DoneMonths().isEmpty());
    EXPECT_TRUE(StoreFiles().contains(oldMonth + "Z001_16.CSV"));
}

TEST_F(CsvImport, CardFileOfAnotherSizeReplacesTheStoredCopy)
{
    Run();
    const QByteArray rewritten = CsvReport(1, oldDay, {{"0001", "CAFE", "2", "3.00"}, {"0002", "THE", "1", "2.00"}});
    // The added THE line makes the report longer. The month is still open, as the first run copied
    // files from it, so a plain run compares its files again.
    Put(oldMonth + "Z001_15.CSV", rewritten);
    EXPECT_EQ(Run().CopiedCount, 1);
    EXPECT_EQ(readFile(env.Home() + "/DataXZ/" + oldMonth + "Z001_15.CSV"), rewritten);
}

TEST_F(CsvImport, EmptyCardCopiesNothingAndWritesAnEmptyList)
{
    // The folder is made again at once: an empty card is a normal run, whereas a missing card
    // folder raises an error.
    QDir(card.path()).removeRecursively();
    QDir().mkpath(card.path());
    EXPECT_EQ(Run().CopiedCount, 0);
    EXPECT_TRUE(QFileInfo::exists(env.Home() + "/Zolen-D.txt"));
    EXPECT_TRUE(DoneMonths().isEmpty());
}

TEST_F(CsvImport, CardPulledOutDuringTheRunEndsItKeepingFinishedFiles)
{
    writeFile(env.Home() + "/Zolen-D.txt", "2014\\12\r\n");
    int files = 0;
    env.OnBreathe = [&] {
        if (++files == 3)
            QDir(card.path()).removeRecursively();
    };
    // The run is set up here and not through Run(), which would lose the record, and with it
    // CopiedCount, when the importer throws.
    TImportRun run;
    run.CardFolder = card.path() + QLatin1Char('/');
    EXPECT_THROW(ImportFromCardCsv(run), EZolError);
    EXPECT_EQ(run.CopiedCount, 2);
    const QStringList stored = StoreFiles();
    ASSERT_EQ(stored.size(), 2);
    // A file cut short by the removal would show here as a smaller size.
    for (const QString &file : stored)
        EXPECT_EQ(readFile(env.Home() + "/DataXZ/" + file).size(), CsvReport(1, oldDay, {{"0001", "CAFE", "2", "3.00"}}).size());
    EXPECT_EQ(DoneMonths(), QStringList{QStringLiteral("2014\\12")}); // written back after the error
}

TEST(DoneMonths, MonthIsOverMoreThanTwoDaysAfterItsEnd)
{
    const double end = 42094.99999; // 31 March 2015, end of day
    EXPECT_FALSE(IsMonthOver(end, end + 1.0));
    // Exactly two days after the end is not yet enough; the limit itself is excluded.
    EXPECT_FALSE(IsMonthOver(end, end + 2.0));
    EXPECT_TRUE(IsMonthOver(end, end + 2.001));
    EXPECT_TRUE(IsDoneMonth({QStringLiteral("2015\\03")}, QStringLiteral("2015\\03")));
    // Entries are compared as text: "2015\3" is not taken for "2015\03".
    EXPECT_FALSE(IsDoneMonth({QStringLiteral("2015\\03")}, QStringLiteral("2015\\3")));
}

} // namespace
