// The hourly report: four measures per time slot and day, skipped lines of the
// text registers, and the four-block sheet.
#include "app/zolUglobal.h"
#include "reports/zolUdataHor.h"
#include <QDate>
#include "testSupport.h"
#include <gtest/gtest.h>

namespace {

int Day(int day)
{
    return DateToDayNumber(QDate(2013, 9, day));
}

class HourlyTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        CurrentModel = 0;
        optShowZero = false;
    }
    void Feed(int model, int day, const QStringList &data)
    {
        // Set before the header is padded, since the number of header lines depends on the model.
        CurrentModel = model;
        TaFile file;
        file.FileName = "Z009_01.CSV";
        file.Day = day;
        for (int i = 1; i < FirstDataLine(); ++i)
            file.Lines << "header";
        file.Lines << data;
        table.ReadFile(file);
    }

    TdataHor table;
    Workbook book;
};

TEST_F(HourlyTest, Model4ReadsFieldsFourToSeven)
{
    // Fields 4 to 7 hold net quantity, net amount, gross quantity and gross amount, but measures 1
    // to 4 put each amount before its quantity. Measure 1 is thus field 5: 52.50 + 1.00 = 53.5.
    Feed(4, Day(1), {R"("10-11","x","y","5","52.50","6","60.00")"});
    Feed(4, Day(1), {R"("10-11","x","y","1","1.00","1","1.00")"});
    EXPECT_DOUBLE_EQ(table.HourValue(1, Day(1), "10-11"), 53.5);
    EXPECT_DOUBLE_EQ(table.HourValue(2, Day(1), "10-11"), 6);
    EXPECT_DOUBLE_EQ(table.HourValue(3, Day(1), "10-11"), 61);
    EXPECT_DOUBLE_EQ(table.HourValue(4, Day(1), "10-11"), 7);
    // Only measures 1 to 4 exist; another number gives 0 instead of an error.
    EXPECT_DOUBLE_EQ(table.HourValue(5, Day(1), "10-11"), 0);
    EXPECT_DOUBLE_EQ(table.HourValue(1, Day(2), "10-11"), 0);
    EXPECT_EQ(table.Designations.GetSS("10-11", ""), "10-11");
}

TEST_F(HourlyTest, OtherModelsSkipSLinesAndReadOn)
{
    // Outside model 4 the figures are fields 2 to 5. An S line is skipped and reading goes on,
    // whereas in the two-column table it ends the file.
    Feed(1, Day(1), {"08-09,1,2.00,3,4.00", R"("S","TOTAL",9,9,9)", "09-10,0,0,0,0"});
    EXPECT_DOUBLE_EQ(table.HourValue(1, Day(1), "08-09"), 2);
    EXPECT_DOUBLE_EQ(table.HourValue(4, Day(1), "08-09"), 3);
    EXPECT_EQ(table.Designations.Count(), 2);  // zero figures still make a row
}

TEST_F(HourlyTest, UnreadableFigureRaises)
{
    // The bad figure is the gross quantity; it is neither skipped nor read as 0.
    EXPECT_THROW(Feed(5, Day(1), {"08-09,1,2.00,x,4.00"}), EZolError);
}

TEST_F(HourlyTest, SheetHasFourBlocks)
{
    Feed(5, Day(1), {"08-09,1,2.5,3,4", "09-10,5,6,7,8"});
    Feed(5, Day(2), {"08-09,1,1,1,1"});
    // The blocks follow measures 1 to 4. For 08-09 the net amount is 2.5 + 1 = 3.5, and 09-10 has
    // a blank on day 2.
    table.WriteSheet(book, "HORAIRE", Day(1), Day(2));
    const QString days = "ID|HEURE|TOTAL|01-09-13|02-09-13";
    EXPECT_EQ(testSupport::sheetGrid(BookSheet(book, 0)), QStringList({
        "HORAIRE", "", "Euro Net", days, "08-09|08-09|3.5|2.5|1", "09-10|09-10|6|6", "",
        "Qté Net", days, "08-09|08-09|2|1|1", "09-10|09-10|5|5", "",
        "Euro brut", days, "08-09|08-09|5|4|1", "09-10|09-10|8|8", "",
        "Qté brut", days, "08-09|08-09|4|3|1", "09-10|09-10|7|7",
    }));
}

TEST_F(HourlyTest, ShowZeroAndNoRows)
{
    // Without a time slot no sheet is added, whatever the day range.
    table.WriteSheet(book, "HORAIRE", Day(1), Day(2));
    EXPECT_EQ(BookPageCount(book), 0);
    optShowZero = true;
    Feed(4, Day(2), {R"("10-11","","","0","0.00","1","2.00")"});
    table.WriteSheet(book, "HORAIRE", Day(1), Day(2));
    const QStringList grid = testSupport::sheetGrid(BookSheet(book, 0));
    EXPECT_EQ(grid[4], "10-11|10-11|0|0|0");
    // With one row a block takes four lines including the blank after it, so the third block, the
    // gross amount, has its row at index 12.
    EXPECT_EQ(grid[12], "10-11|10-11|2|0|2");
}

} // namespace
