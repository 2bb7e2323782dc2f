// The hourly report: four measures per time slot and day, skipped lines of the
// text registers, and the four-block sheet.
#include "reports/HourlyTable.h"

#include "TestSupport.h"

#include "program/RegisterModels.h"
#include "program/RunSettings.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace zolen;

namespace {

// A day of September 2013 as a day number, matching captions such as 01-09-13.
int dayNumber(int day)
{
    return dateToDayNumber(QDate(2013, 9, day));
}

class HourlyTableTest : public ::testing::Test {
protected:
    // Pads with header lines up to the model's first data line, so that the given data are read as
    // data. The model must be set before, as the padding, the parsing and the later sheet rely on
    // it.
    void feed(int model, int day, const QStringList &data)
    {
        settings.model = model;
        ReportFile file;
        file.fileName = "Z009_01.CSV";
        file.dayNumber = day;
        QStringList lines;
        for (int i = 1; i < firstDataLine(settings.model); ++i)
            lines << "header";
        file.setLines(lines + data, settings.model);
        table.readFile(file, settings.options.allLines);
    }

    RunSettings settings;
    HourlyTable table;
    Workbook book;
};

TEST_F(HourlyTableTest, Model4ReadsFieldsFourToSeven)
{
    // Fields four to seven are net quantity, net amount, gross quantity and gross amount, but the
    // measures are numbered amount first. Measure 1 is therefore field five, 52.50 + 1.00 = 53.5,
    // and measure 2 is field four, 5 + 1 = 6.
    feed(4, dayNumber(1), {R"("10-11","x","y","5","52.50","6","60.00")"});
    feed(4, dayNumber(1), {R"("10-11","x","y","1","1.00","1","1.00")"});
    EXPECT_DOUBLE_EQ(table.hourValue(1, dayNumber(1), "10-11"), 53.5);
    EXPECT_DOUBLE_EQ(table.hourValue(2, dayNumber(1), "10-11"), 6);
    EXPECT_DOUBLE_EQ(table.hourValue(3, dayNumber(1), "10-11"), 61);
    EXPECT_DOUBLE_EQ(table.hourValue(4, dayNumber(1), "10-11"), 7);
    // Measures run from 1 to 4; a number outside them gives 0, as does a day without data.
    EXPECT_DOUBLE_EQ(table.hourValue(5, dayNumber(1), "10-11"), 0);
    EXPECT_DOUBLE_EQ(table.hourValue(1, dayNumber(2), "10-11"), 0);
    EXPECT_EQ(table.rowLabels.textOf("10-11", ""), "10-11");
}

TEST_F(HourlyTableTest, OtherModelsSkipSLinesAndReadOn)
{
    // Here the figures follow the slot directly, in fields two to five. The S line is passed over
    // and the 09-10 line after it is still read.
    feed(1, dayNumber(1), {"08-09,1,2.00,3,4.00", R"("S","TOTAL",9,9,9)", "09-10,0,0,0,0"});
    EXPECT_DOUBLE_EQ(table.hourValue(1, dayNumber(1), "08-09"), 2);
    EXPECT_DOUBLE_EQ(table.hourValue(4, dayNumber(1), "08-09"), 3);
    EXPECT_EQ(table.rowLabels.count(), 2);  // zero figures still make a row
}

TEST_F(HourlyTableTest, UnreadableFigureRaises)
{
    // A figure that is not a number must raise an error rather than count as 0.
    EXPECT_THROW(feed(5, dayNumber(1), {"08-09,1,2.00,x,4.00"}), Error);
}

TEST_F(HourlyTableTest, CancellingFiguresComeToZero)
{
    // Net amounts are 0.10 + 0.20 - 0.30 and gross amounts 0.70 + 0.10 - 0.80, both zero on paper
    // but not in plain binary addition. Each quantity column adds up to 3.
    feed(4, dayNumber(1), {R"("10-11","","","1","0.10","1","0.70")", R"("10-11","","","1","0.20","1","0.10")",
                           R"("10-11","","","1","-0.30","1","-0.80")"});
    // Odd measures are the amounts, which cancel; even ones are the quantities.
    for (int kind = 1; kind <= 4; ++kind)
        EXPECT_EQ(table.hourValue(kind, dayNumber(1), "10-11"), kind % 2 ? 0 : 3) << kind;
    table.writeSheet(book, "HORAIRE", dayNumber(1), dayNumber(1), settings);
    const QStringList grid = testSupport::sheetGrid(sheetAt(book, 0));
    // The total is written even when zero, while the zero day cell stays empty because showing
    // zeros is off. Row 12 is the same slot in the gross amount block.
    EXPECT_EQ(grid[4], "10-11|10-11|0.00");
    EXPECT_EQ(grid[12], "10-11|10-11|0.00");
}

TEST_F(HourlyTableTest, SheetHasFourBlocks)
{
    feed(5, dayNumber(1), {"08-09,1,2.5,3,4", "09-10,5,6,7,8"});
    feed(5, dayNumber(2), {"08-09,1,1,1,1"});
    table.writeSheet(book, "HORAIRE", dayNumber(1), dayNumber(2), settings);
    const QString days = "ID|HEURE|TOTAL|01-09-13|02-09-13";
    // The slot fills both the ID and the HEURE column. The blocks follow the measure numbers 1 to
    // 4, so the first shows 2.50 + 1.00 = 3.50 from the third field of the lines.
    EXPECT_EQ(testSupport::sheetGrid(sheetAt(book, 0)), QStringList({
        "HORAIRE", "", "Euro Net", days, "08-09|08-09|3.50|2.50|1.00", "09-10|09-10|6.00|6.00", "",
        "Qté Net", days, "08-09|08-09|2|1|1", "09-10|09-10|5|5", "",
        "Euro brut", days, "08-09|08-09|5.00|4.00|1.00", "09-10|09-10|8.00|8.00", "",
        "Qté brut", days, "08-09|08-09|4|3|1", "09-10|09-10|7|7",
    }));
    EXPECT_EQ(sheetAt(book, 0).frozenRows(), 4);
    EXPECT_EQ(sheetAt(book, 0).frozenColumns(), 2);
}

TEST_F(HourlyTableTest, ShowZeroAndNoRows)
{
    // Nothing has been fed yet: without rows no sheet is added, so the sheet written further down
    // has index 0.
    table.writeSheet(book, "HORAIRE", dayNumber(1), dayNumber(2), settings);
    EXPECT_EQ(sheetCountOf(book), 0);
    settings.options.showZeros = true;
    feed(4, dayNumber(2), {R"("10-11","","","0","0.00","1","2.00")"});
    table.writeSheet(book, "HORAIRE", dayNumber(1), dayNumber(2), settings);
    const QStringList grid = testSupport::sheetGrid(sheetAt(book, 0));
    // Rows 4, 8 and 12 are the same slot in the first three blocks. Day 1 was not read but shows
    // zeros too, and the zero net figures do not hide the gross ones.
    EXPECT_EQ(grid[4], "10-11|10-11|0.00|0.00|0.00");
    EXPECT_EQ(grid[8], "10-11|10-11|0|0|0");
    EXPECT_EQ(grid[12], "10-11|10-11|2.00|0.00|2.00");
}

} // namespace
