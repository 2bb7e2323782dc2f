// The abstract report table: how data lines reach parseLine and how its two
// error kinds and any other error end a file; the row keys and day sums.
#include "program/RegisterModels.h"
#include "program/ActivityLog.h"
#include "reports/ReportTable.h"
#include <gtest/gtest.h>

using namespace zolen;

namespace {

// Records the lines it is fed; a line "cols" raises the field-count error,
// "end" the end marker, "bad" an unreadable number.
class RecordingTable : public ReportTable {
public:
    QStringList seen;
    void parseLine(const QString &line, ReportFile &) override
    {
        if (line == "cols")
            throw ColumnCountError("Nb. colonnes <> 4 (CF XZ ?)");
        if (line == "end")
            throw EndOfReport(QString());
        if (line == "bad")
            amountTextToFloat("x1");
        seen << line;
    }
    void widenFirstDay(int &) const override {}
    void widenLastDay(int &) const override {}
    void writeSheet(Workbook &, const QString &, int, int) override {}
};

class ReadFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        currentModel = 4;
        setLogSink([this](const QString &line) { log << line; });
        file.fileName = "Z004_31.CSV";
        file.dayNumber = 41517;
        for (int i = 1; i <= 10; ++i)
            file.lines << QString("header %1").arg(i);
    }
    void TearDown() override
    {
        setLogSink(nullptr);
        currentModel = 0;
    }

    ReportFile file;
    RecordingTable table;
    QStringList log;
};

TEST_F(ReadFileTest, FeedsEveryLineFromTheFirstDataLine)
{
    file.lines << "a" << "" << "c";
    table.readFile(file);
    EXPECT_EQ(table.seen, QStringList({"a", "", "c"}));
    EXPECT_EQ(table.currentDay, 41517);
    EXPECT_TRUE(log.isEmpty());

    currentModel = 5;  // data from the third line
    table.seen.clear();
    table.readFile(file);
    EXPECT_EQ(table.seen.first(), "header 3");
    EXPECT_EQ(table.seen.size(), 11);
}

TEST_F(ReadFileTest, ShortFileFeedsNothing)
{
    file.lines = QStringList({"h1", "h2"});
    table.readFile(file);
    EXPECT_TRUE(table.seen.isEmpty());
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(ReadFileTest, FieldCountErrorIsLoggedAndEndsTheFile)
{
    file.lines << "a" << "cols" << "c";
    table.readFile(file);
    EXPECT_EQ(table.seen, QStringList({"a"}));
    EXPECT_EQ(log, QStringList({" - Non lu:Z004_31.CSV:cols:Nb. colonnes <> 4 (CF XZ ?)"}));
}

TEST_F(ReadFileTest, EndMarkerEndsTheFileSilently)
{
    file.lines << "a" << "end" << "c";
    table.readFile(file);
    EXPECT_EQ(table.seen, QStringList({"a"}));
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(ReadFileTest, OtherErrorsAreRaisedNamingFileLineIndexAndLine)
{
    file.lines << "a" << "b" << "bad" << "d";
    try {
        table.readFile(file);
        FAIL() << "no error";
    } catch (const ColumnCountError &) {
        FAIL() << "wrong kind";
    } catch (const Error &error) {
        EXPECT_TRUE(error.message().startsWith("Z004_31.CSV:L12:bad:")) << error.message().toStdString();
        EXPECT_GT(error.message().size(), QString("Z004_31.CSV:L12:bad:").size());
    }
    EXPECT_EQ(table.seen, QStringList({"a", "b"}));
}

TEST(RowKeysTest, KeysMatchingWithoutCaseShareANumber)
{
    RowKeys ids;
    KeyedList list;
    EXPECT_EQ(ids.storeLabel(list, u"abc", u"first"), 0);
    EXPECT_EQ(ids.storeLabel(list, u"x", u"x"), 1);
    EXPECT_EQ(ids.storeLabel(list, u"ABC", u"second"), 0);
    EXPECT_EQ(ids.find(u"Abc"), 0);
    EXPECT_EQ(ids.find(u"y"), -1);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.keyAt(0, ""), "abc");
    EXPECT_EQ(list.textOf("abc", ""), "second");
    ids.storeLabel(list, u"abc", u"third");  // back to a text seen before: still stored
    EXPECT_EQ(list.textOf("abc", ""), "third");
    ids.clear();
    EXPECT_EQ(ids.find(u"abc"), -1);
    EXPECT_EQ(ids.idOf(u"new"), 0);
}

TEST(DaySumsTest, SlotsPerDayAndSumsPerKeyAndMeasure)
{
    DaySums days(2);
    EXPECT_EQ(days.findDay(10), -1);
    const int s10 = days.daySlot(10);
    const int s3 = days.daySlot(3);
    EXPECT_EQ(days.daySlot(10), s10);
    EXPECT_NE(s3, s10);
    days.add(s10, 4, 1, 2.5);
    days.add(s10, 4, 1, 1.0);
    days.add(s3, 0, 0, 7);
    EXPECT_DOUBLE_EQ(days.sumOnDay(10, 4, 1), 3.5);
    EXPECT_DOUBLE_EQ(days.sumOnDay(10, 4, 0), 0);
    EXPECT_DOUBLE_EQ(days.sumOnDay(3, 0, 0), 7);
    EXPECT_DOUBLE_EQ(days.sumOnDay(3, 4, 1), 0);   // key never seen that day
    EXPECT_DOUBLE_EQ(days.sumOnDay(5, 0, 0), 0);   // day without slot
    EXPECT_DOUBLE_EQ(days.sumOnDay(3, -1, 0), 0);  // unknown key
    int first = 100, last = -100;
    days.widenFirstDay(first);
    days.widenLastDay(last);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 10);
    days.clear();
    EXPECT_EQ(days.findDay(10), -1);
}

} // namespace
