// The eight report tables: which table a report number feeds, clearing, and
// the day range of the data over all tables.
#include "reports/ReportTables.h"

#include "program/RegisterModels.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace zolen;

namespace {

// A model-5 file of one data line.
void feed(ReportTable &table, const QDate &day, const QString &line)
{
    constexpr int model = 5;
    ReportFile file;
    // Set by hand, since the filler header lines hold no date to read.
    file.dayNumber = dateToDayNumber(day);
    QStringList lines;
    for (int i = 1; i < firstDataLine(model); ++i)
        lines << "header";
    file.setLines(lines << line, model);
    table.readFile(file, false);
}

class ReportTablesTest : public ::testing::Test {
protected:
    ReportTables tables;
};

TEST_F(ReportTablesTest, ReportNumbersSelectTheirTables)
{
    // Addresses are compared, so each number must give that very member and not an equal table.
    const struct {
        int report;
        ReportTable *table;
    } cases[] = {{1, &tables.functions}, {2, &tables.transactions}, {4, &tables.pluItems},
                 {5, &tables.departments}, {6, &tables.groups}, {9, &tables.hours},
                 {11, &tables.cashiers}, {16, &tables.eanItems}};
    for (const auto &c : cases)
        EXPECT_EQ(tables.tableOf(c.report), c.table) << c.report;
    // Numbers without a table give null, even 3, 20 and 26, whose headers can be read; callers
    // must check.
    for (int other : {0, 3, 7, 10, 20, 26})
        EXPECT_EQ(tables.tableOf(other), nullptr) << other;
}

TEST_F(ReportTablesTest, DayRangeSpansAllTables)
{
    // The latest day is fed first and the earliest second, so neither feeding order nor a single
    // table can give the right range.
    feed(tables.pluItems, QDate(2013, 3, 17), "A,1,1");
    feed(tables.hours, QDate(2013, 3, 3), "10-11,1,1,1,1");
    feed(tables.eanItems, QDate(2013, 3, 9), "B,1,1");
    EXPECT_EQ(tables.firstDay(), dateToDayNumber(QDate(2013, 3, 3)));
    EXPECT_EQ(tables.lastDay(), dateToDayNumber(QDate(2013, 3, 17)));
}

// A month older than 5000 days must not stretch to today - 5000.
TEST_F(ReportTablesTest, OldMonthKeepsItsOwnRange)
{
    // If the today - 5000 of the empty case took part in the maximum, it would replace 28 March as
    // the last day once the month is older than that.
    feed(tables.functions, QDate(2012, 3, 5), "A,1,1");
    feed(tables.cashiers, QDate(2012, 3, 28), "11,01,CA,1,1");
    EXPECT_EQ(tables.firstDay(), dateToDayNumber(QDate(2012, 3, 5)));
    EXPECT_EQ(tables.lastDay(), dateToDayNumber(QDate(2012, 3, 28)));
}

TEST_F(ReportTablesTest, NoDataGivesFarEmptyRange)
{
    const int today = dateToDayNumber(QDate::currentDate());
    // With no data the first day lies 10000 days after the last, so a loop from first to last runs
    // zero times.
    EXPECT_EQ(tables.firstDay(), today + 5000);
    EXPECT_EQ(tables.lastDay(), today - 5000);
    feed(tables.groups, QDate(2020, 1, 1), "A,1,1");
    // Clearing must drop the days as well as the row labels, or the range of the 2020 line would
    // remain.
    tables.clearTables();
    EXPECT_EQ(tables.firstDay(), today + 5000);
    EXPECT_EQ(tables.lastDay(), today - 5000);
    EXPECT_EQ(tables.groups.rowLabels.count(), 0);
}

} // namespace
