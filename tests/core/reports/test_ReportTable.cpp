// The abstract report table: how data lines reach parseLine and how its two
// error kinds and any other error end a file; the row keys and day sums.
#include "reports/ReportTable.h"

#include "program/ActivityLog.h"
#include "program/RegisterModels.h"
#include "program/RunSettings.h"

#include <gtest/gtest.h>

using namespace zolen;

namespace {

// Records the lines it is fed; a line "cols" raises the field-count error,
// "end" the end marker, "bad" an unreadable number. The quick reading leaves
// those lines to the full one.
class RecordingTable : public ReportTable {
public:
    QStringList seen;
    bool splitLine(QStringView line, const ReportFile &, bool, LineReading reading,
                   LineFigures &figures) const override
    {
        if (line == u"cols" || line == u"end" || line == u"bad") {
            if (reading == LineReading::Quick)
                return false;
            if (line == u"cols")
                throw ColumnCountError("Nb. colonnes <> 4 (CF XZ ?)");
            if (line == u"end")
                throw EndOfReport(QString());
            amountTextToFloat(u"x1");
        }
        figures.key = line;
        figures.counted = line != u"skip";
        return true;
    }
    void addLine(const LineFigures &figures, int position) override
    {
        seen << figures.key.toString();
        positions << position;
    }
    void startDay() override { ++daysStarted; }
    void widenFirstDay(int &) const override {}
    void widenLastDay(int &) const override {}
    void writeSheet(Workbook &, const QString &, int, int, const RunSettings &) override {}
    int daysStarted = 0;
    QList<int> positions;
};

class ReadFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings.model = 4;
        setLogSink([this](const QString &line) { log << line; });
        file.fileName = "Z004_31.CSV";
        file.dayNumber = 41517;
    }
    void TearDown() override { setLogSink(nullptr); }
    // Ten header lines, then the data lines.
    void read(const QStringList &data)
    {
        QStringList lines;
        for (int i = 1; i <= 10; ++i)
            lines << QString("header %1").arg(i);
        file.setLines(lines + data, settings.model);
        table.readFile(file, settings.options.allLines);
    }

    RunSettings settings;
    ReportFile file;
    RecordingTable table;
    QStringList log;
};

TEST_F(ReadFileTest, FeedsEveryLineFromTheFirstDataLine)
{
    read({"a", "", "skip", "c"});
    EXPECT_EQ(table.seen, QStringList({"a", "", "c"}));
    EXPECT_EQ(table.positions, QList<int>({0, 1, 3}));
    EXPECT_EQ(table.currentDay, 41517);
    EXPECT_EQ(table.daysStarted, 1);
    EXPECT_TRUE(log.isEmpty());

    settings.model = 5;  // data from the third line
    table.seen.clear();
    read({"a", "", "c"});
    EXPECT_EQ(table.seen.first(), "header 3");
    EXPECT_EQ(table.seen.size(), 11);
}

TEST_F(ReadFileTest, ShortFileFeedsNothing)
{
    file.setLines({"h1", "h2"}, settings.model);
    table.readFile(file, settings.options.allLines);
    EXPECT_TRUE(table.seen.isEmpty());
    EXPECT_EQ(table.daysStarted, 0);  // no data line, no day
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(ReadFileTest, FieldCountErrorIsLoggedAndEndsTheFile)
{
    read({"a", "cols", "c"});
    EXPECT_EQ(table.seen, QStringList({"a"}));
    EXPECT_EQ(log, QStringList({" - Non lu:Z004_31.CSV:cols:Nb. colonnes <> 4 (CF XZ ?)"}));
}

TEST_F(ReadFileTest, EndMarkerEndsTheFileSilently)
{
    read({"end", "c"});
    EXPECT_EQ(table.seen, QStringList());
    EXPECT_EQ(table.daysStarted, 1);  // the day counts even so
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(ReadFileTest, OtherErrorsAreRaisedNamingFileLineIndexAndLine)
{
    try {
        read({"a", "b", "bad", "d"});
        FAIL() << "no error";
    } catch (const ColumnCountError &) {
        FAIL() << "wrong kind";
    } catch (const Error &error) {
        EXPECT_TRUE(error.message().startsWith("Z004_31.CSV:L12:bad:")) << error.message().toStdString();
        EXPECT_GT(error.message().size(), QString("Z004_31.CSV:L12:bad:").size());
    }
    EXPECT_EQ(table.seen, QStringList({"a", "b"}));
}

// Lines taken apart elsewhere come first; the full reading goes on from the first line
// the quick one left, with the same errors at the same places.
TEST_F(ReadFileTest, LinesSplitAheadAreAddedAndTheRestIsReadFully)
{
    QStringList lines;
    for (int i = 1; i <= 10; ++i)
        lines << QString("header %1").arg(i);
    file.setLines(lines + QStringList({"a", "skip", "b", "bad", "c"}), settings.model);
    std::vector<LineFigures> split;
    for (int index = 10; index < file.lineCount(); ++index) {
        LineFigures figures;
        if (!table.splitLine(file.lineAt(index), file, false, LineReading::Quick, figures))
            break;
        split.push_back(figures);
    }
    ASSERT_EQ(split.size(), 3u);
    try {
        table.readFile(file, false, split);
        FAIL() << "no error";
    } catch (const Error &error) {
        EXPECT_TRUE(error.message().startsWith("Z004_31.CSV:L13:bad:")) << error.message().toStdString();
    }
    EXPECT_EQ(table.seen, QStringList({"a", "b"}));
    EXPECT_EQ(table.positions, QList<int>({0, 2}));
    EXPECT_EQ(table.daysStarted, 1);
}

TEST(RowKeysTest, KeysMatchingWithoutCaseShareANumber)
{
    KeyedList list;
    RowKeys ids(&list);
    EXPECT_EQ(ids.storeLabel(u"abc", u"first"), 0);
    EXPECT_EQ(ids.storeLabel(u"x", u"x"), 1);
    EXPECT_EQ(ids.storeLabel(u"ABC", u"second"), 0);
    EXPECT_EQ(ids.storeLabel(u"B", u"b"), 2);  // sorts before x
    EXPECT_EQ(ids.find(u"Abc"), 0);
    EXPECT_EQ(ids.find(u"y"), -1);
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.keyAt(0, ""), "abc");
    EXPECT_EQ(list.textOf("abc", ""), "second");
    // The numbers in the list's order, for writing the rows.
    EXPECT_EQ(QList<int>({ids.idAt(0), ids.idAt(1), ids.idAt(2), ids.idAt(3)}), QList<int>({0, 2, 1, -1}));
    ids.storeLabel(u"abc", u"third");  // back to a text seen before: still stored
    EXPECT_EQ(list.textOf("abc", ""), "third");
    ids.clear();
    list.clear();
    EXPECT_EQ(ids.find(u"abc"), -1);
    EXPECT_EQ(ids.idOf(u"new"), 0);

    RowKeys own;  // keys in a list of its own
    EXPECT_EQ(own.idOf(u"0120"), 0);
    EXPECT_EQ(own.idOf(u"0110"), 1);
    EXPECT_EQ(own.find(u"0120"), 0);
    EXPECT_EQ(own.idAt(0), 1);
}

// The key met at a line's place before is tried first; a different key there is still
// found, or made, by its text.
TEST(RowKeysTest, PlacesOfLinesOnlyHelpFindingKeys)
{
    RowKeys ids;
    const QStringView day1[] = {u"a", u"b", u"c"};
    for (int place = 0; place < 3; ++place)
        EXPECT_EQ(ids.idOf(day1[place], place), place);
    const QStringView day2[] = {u"a", u"c", u"d", u"B"};  // b left out, d new, B matches b
    const int expected[] = {0, 2, 3, 1};
    for (int place = 0; place < 4; ++place)
        EXPECT_EQ(ids.idOf(day2[place], place), expected[place]) << place;
    EXPECT_EQ(ids.idOf(u"c", 1), 2);
    EXPECT_EQ(ids.idOf(u"a", 1), 0);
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

// Keys far apart and more days than a month has keep their sums.
TEST(DaySumsTest, ManyKeysAndDaysKeepTheirSums)
{
    DaySums days(3);
    for (int day = 0; day < 70; ++day) {
        const int slot = days.daySlot(1000 + day);
        for (int id : {0, 63, 64, 500, 4097})
            days.add(slot, id, day % 3, id + day);
    }
    for (int day = 0; day < 70; ++day)
        for (int id : {0, 63, 64, 500, 4097}) {
            EXPECT_EQ(days.sumOnDay(1000 + day, id, day % 3), id + day) << id << " " << day;
            EXPECT_EQ(days.sumOnDay(1000 + day, id, (day + 1) % 3), 0) << id << " " << day;
        }
    EXPECT_EQ(days.sumOnDay(1000, 1, 0), 0);      // a key between them
    EXPECT_EQ(days.sumOnDay(1000, 9000, 0), 0);   // beyond every block
    EXPECT_EQ(days.sumOnDay(1000, 0, 3), 0);      // no such measure
}

} // namespace
