// The abstract report table: how data lines reach ParseLine and how its two
// error kinds and any other error end a file; the row keys and day sums.
#include "app/zolUglobal.h"
#include "reports/zolUdata.h"
#include <gtest/gtest.h>

namespace {

// Records the lines it is fed; a line "cols" raises the field-count error,
// "end" the end marker, "bad" an unreadable number.
class RecordingTable : public Tdata {
public:
    // Holds the lines that were accepted; a line that raises is not recorded, so the last entry is
    // the one before the failure.
    QStringList seen;
    void ParseLine(const QString &line, TaFile &) override
    {
        if (line == "cols")
            throw ErreurColonnes("Nb. colonnes <> 4 (CF XZ ?)");
        if (line == "end")
            throw ErreurCestFini(QString());
        // Goes through the real number conversion, so the error raised is the one a table meets
        // with a bad figure.
        if (line == "bad")
            AmountTextToFloat("x1");
        seen << line;
    }
    // The base class leaves these abstract; they stay empty because the tests here only go through
    // ReadFile.
    void WidenFirstDay(int &) const override {}
    void WidenLastDay(int &) const override {}
    void WriteSheet(Workbook &, const QString &, int, int) override {}
};

class ReadFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CurrentModel = 4;
        // The sink collects log lines in the fixture, so a test can tell a logged end from a
        // silent one.
        SetLogSink([this](const QString &line) { log << line; });
        file.FileName = "Z004_31.CSV";
        file.Day = 41517;
        for (int i = 1; i <= 10; ++i)
            file.Lines << QString("header %1").arg(i);
    }
    void TearDown() override
    {
        // The sink captures this fixture, so it must be removed before the fixture is destroyed.
        SetLogSink(nullptr);
        CurrentModel = 0;
    }

    TaFile file;
    RecordingTable table;
    QStringList log;
};

TEST_F(ReadFileTest, FeedsEveryLineFromTheFirstDataLine)
{
    // The empty line in the middle is fed like the others; skipping it is not ReadFile's job.
    file.Lines << "a" << "" << "c";
    table.ReadFile(file);
    EXPECT_EQ(table.seen, QStringList({"a", "", "c"}));
    EXPECT_EQ(table.CurrentDay, 41517);
    EXPECT_TRUE(log.isEmpty());

    CurrentModel = 5;  // data from the third line
    table.seen.clear();
    table.ReadFile(file);
    EXPECT_EQ(table.seen.first(), "header 3");
    // Ten header lines and three data lines make 13; starting at the third leaves 11.
    EXPECT_EQ(table.seen.size(), 11);
}

TEST_F(ReadFileTest, ShortFileFeedsNothing)
{
    // With fewer lines than the header takes there is nothing to feed, and that is not treated as
    // an error.
    file.Lines = QStringList({"h1", "h2"});
    table.ReadFile(file);
    EXPECT_TRUE(table.seen.isEmpty());
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(ReadFileTest, FieldCountErrorIsLoggedAndEndsTheFile)
{
    file.Lines << "a" << "cols" << "c";
    table.ReadFile(file);
    EXPECT_EQ(table.seen, QStringList({"a"}));
    // The log entry joins the file name, the refused line and the error text with colons. Nothing
    // is raised, so the caller goes on normally.
    EXPECT_EQ(log, QStringList({" - Non lu:Z004_31.CSV:cols:Nb. colonnes <> 4 (CF XZ ?)"}));
}

TEST_F(ReadFileTest, EndMarkerEndsTheFileSilently)
{
    file.Lines << "a" << "end" << "c";
    table.ReadFile(file);
    EXPECT_EQ(table.seen, QStringList({"a"}));
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(ReadFileTest, OtherErrorsAreRaisedNamingFileLineIndexAndLine)
{
    file.Lines << "a" << "b" << "bad" << "d";
    // Any other error leaves ReadFile as EZolError. The field-count kind is caught first, so it
    // cannot pass for the general one.
    try {
        table.ReadFile(file);
        FAIL() << "no error";
    } catch (const ErreurColonnes &) {
        FAIL() << "wrong kind";
    } catch (const EZolError &error) {
        // L12 is an index from 0: after ten headers, a is 10, b is 11 and bad is 12, the
        // thirteenth line of the file.
        EXPECT_TRUE(error.message().startsWith("Z004_31.CSV:L12:bad:")) << error.message().toStdString();
        // Something must follow the prefix, so the cause of the error is kept as well.
        EXPECT_GT(error.message().size(), QString("Z004_31.CSV:L12:bad:").size());
    }
    EXPECT_EQ(table.seen, QStringList({"a", "b"}));
}

TEST(KeyIdsTest, KeysMatchingWithoutCaseShareANumber)
{
    TkeyIds ids;
    TutiDbaseList list;
    EXPECT_EQ(ids.Store(list, u"abc", u"first"), 0);
    EXPECT_EQ(ids.Store(list, u"x", u"x"), 1);
    EXPECT_EQ(ids.Store(list, u"ABC", u"second"), 0);
    EXPECT_EQ(ids.Find(u"Abc"), 0);
    EXPECT_EQ(ids.Find(u"y"), -1);
    EXPECT_EQ(list.Count(), 2);
    // The list keeps the first spelling of a key but the latest value stored, whichever spelling
    // brought it.
    EXPECT_EQ(list.GetStoredKey(0, ""), "abc");
    EXPECT_EQ(list.GetSS("abc", ""), "second");
    ids.Store(list, u"abc", u"third");  // back to a text seen before: still stored
    EXPECT_EQ(list.GetSS("abc", ""), "third");
    ids.Clear();
    EXPECT_EQ(ids.Find(u"abc"), -1);
    // Clearing restarts the numbering at 0. IdOf gives an unknown key a number, whereas Find only
    // answers -1.
    EXPECT_EQ(ids.IdOf(u"new"), 0);
}

TEST(DaySumsTest, SlotsPerDayAndSumsPerKeyAndMeasure)
{
    // The argument is the number of measures per key; here they are 0 and 1.
    TdaySums days(2);
    EXPECT_EQ(days.FindDay(10), -1);
    // Days may arrive in any order. Add takes the slot returned here, while Value takes the day
    // itself.
    const int s10 = days.DaySlot(10);
    const int s3 = days.DaySlot(3);
    EXPECT_EQ(days.DaySlot(10), s10);
    EXPECT_NE(s3, s10);
    days.Add(s10, 4, 1, 2.5);
    days.Add(s10, 4, 1, 1.0);
    days.Add(s3, 0, 0, 7);
    EXPECT_DOUBLE_EQ(days.Value(10, 4, 1), 3.5);
    EXPECT_DOUBLE_EQ(days.Value(10, 4, 0), 0);
    EXPECT_DOUBLE_EQ(days.Value(3, 0, 0), 7);
    EXPECT_DOUBLE_EQ(days.Value(3, 4, 1), 0);   // key never seen that day
    EXPECT_DOUBLE_EQ(days.Value(5, 0, 0), 0);   // day without slot
    EXPECT_DOUBLE_EQ(days.Value(3, -1, 0), 0);  // unknown key
    // Both calls only widen the range they are given, so the start values lie outside the data on
    // opposite sides.
    int first = 100, last = -100;
    days.WidenFirstDay(first);
    days.WidenLastDay(last);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 10);
    days.Clear();
    EXPECT_EQ(days.FindDay(10), -1);
}

} // namespace
