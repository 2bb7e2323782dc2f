// The eight report tables: which table a report number feeds, clearing, and
// the day range of the data over all tables.
#include "app/zolUglobal.h"
#include "reports/zolUtables.h"
#include <QDate>
#include <gtest/gtest.h>

namespace {

// Takes the base class, so one helper feeds any kind of table. The line must suit both the table
// and the current model.
void Feed(Tdata &table, const QDate &day, const QString &line)
{
    TaFile file;
    file.Day = DateToDayNumber(day);
    for (int i = 1; i < FirstDataLine(); ++i)
        file.Lines << "header";
    file.Lines << line;
    table.ReadFile(file);
}

class TablesTest : public ::testing::Test {
protected:
    // Model 5 allows short lines without quotes, and its header takes only two lines.
    void SetUp() override { CurrentModel = 5; }
    void TearDown() override { CurrentModel = 0; }
    TreportTables tables;
};

TEST_F(TablesTest, ReportNumbersSelectTheirTables)
{
    // The address is compared, not the content: TableOf returns a pointer to the member itself,
    // valid as long as the TreportTables object.
    const struct {
        int report;
        Tdata *table;
    } cases[] = {{1, &tables.tblFonctions}, {2, &tables.tblTransactions}, {4, &tables.tblPlu},
                 {5, &tables.tblDepartements}, {6, &tables.tblGroupes}, {9, &tables.tblHoraire},
                 {11, &tables.tblCaissiers}, {16, &tables.tblEan}};
    for (const auto &c : cases)
        EXPECT_EQ(tables.TableOf(c.report), c.table) << c.report;
    // Numbers without a table give a null pointer, so the result has to be tested before use.
    for (int other : {0, 3, 7, 10, 20, 26})
        EXPECT_EQ(tables.TableOf(other), nullptr) << other;
}

TEST_F(TablesTest, DayRangeSpansAllTables)
{
    // The days are fed out of order into tables of different kinds; the smallest and the largest
    // must win, wherever they are.
    Feed(tables.tblPlu, QDate(2013, 3, 17), "A,1,1");
    Feed(tables.tblHoraire, QDate(2013, 3, 3), "10-11,1,1,1,1");
    Feed(tables.tblEan, QDate(2013, 3, 9), "B,1,1");
    EXPECT_EQ(tables.FirstDay(), DateToDayNumber(QDate(2013, 3, 3)));
    EXPECT_EQ(tables.LastDay(), DateToDayNumber(QDate(2013, 3, 17)));
}

// A month older than 5000 days must not stretch to today - 5000.
TEST_F(TablesTest, OldMonthKeepsItsOwnRange)
{
    // With no data the limits are today + 5000 and today - 5000. Tables without days must not
    // bring the second one into the result, as it could lie after a month this old.
    Feed(tables.tblFonctions, QDate(2012, 3, 5), "A,1,1");
    Feed(tables.tblCaissiers, QDate(2012, 3, 28), "11,01,CA,1,1");
    EXPECT_EQ(tables.FirstDay(), DateToDayNumber(QDate(2012, 3, 5)));
    EXPECT_EQ(tables.LastDay(), DateToDayNumber(QDate(2012, 3, 28)));
}

TEST_F(TablesTest, NoDataGivesFarEmptyRange)
{
    const int today = DateToDayNumber(QDate::currentDate());
    // First lies after last, so a loop from one to the other does nothing, and any nearer day
    // replaces both limits.
    EXPECT_EQ(tables.FirstDay(), today + 5000);
    EXPECT_EQ(tables.LastDay(), today - 5000);
    Feed(tables.tblGroupes, QDate(2020, 1, 1), "A,1,1");
    // After clearing, the range must be the empty one again, so the fed day has to go along with
    // the names.
    tables.ClearTables();
    EXPECT_EQ(tables.FirstDay(), today + 5000);
    EXPECT_EQ(tables.LastDay(), today - 5000);
    EXPECT_EQ(tables.tblGroupes.Designations.Count(), 0);
}

} // namespace
