// The cashier report: sums per cashier and item pair, a row for every item
// under every cashier, and nothing for the text registers.
#include "app/zolUglobal.h"
#include "reports/zolUdataCai.h"
#include <QDate>
#include "testSupport.h"
#include <gtest/gtest.h>

namespace {

int Day(int day)
{
    // The month is fixed to September 2014, so tests pass just the day number.
    return DateToDayNumber(QDate(2014, 9, day));
}

class CashierTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        CurrentModel = 0;
        optAllLines = optShowZero = false;
    }
    void Feed(int model, int day, const QStringList &data)
    {
        // Must come before the loop below, because FirstDataLine() depends on the model.
        CurrentModel = model;
        TaFile file;
        file.FileName = "Z011_05.CSV";
        file.Day = day;
        for (int i = 1; i < FirstDataLine(); ++i)
            file.Lines << "header";
        file.Lines << data;
        table.ReadFile(file);
    }

    TdataCai table;
    Workbook book;
};

TEST_F(CashierTest, EveryCashierGetsEveryItem)
{
    // The second field is the cashier and the third the item; quantity and amount follow. The
    // first field does not enter the key.
    Feed(4, Day(5), {R"("0011","01","CA","2","20.00")", R"("0011","01","RETOUR","1","-5.00")",
                     R"("0011","02","CA","3","30.00")"});
    Feed(4, Day(5), {R"("0011","02","CA","1","1.00")"});
    Feed(4, Day(6), {R"("0011","01","CA","1","10.00")"});
    // Sums are looked up by cashier and item joined without a separator. Both files of the day add
    // up: 30 + 1 = 31.
    EXPECT_DOUBLE_EQ(table.Amount(Day(5), "02CA"), 31);
    EXPECT_DOUBLE_EQ(table.Quantity(Day(5), "02CA"), 4);
    EXPECT_DOUBLE_EQ(table.Amount(Day(5), "02RETOUR"), 0);
    // Cashier 02 never had RETOUR but still gets its row, with a total of 0, because rows are made
    // from each cashier with each item.
    table.WriteSheet(book, "CAISSIERS", Day(5), Day(6));
    const QString days = "CAISSIER|DESIGNATION|TOTAL|05-09-14|06-09-14";
    EXPECT_EQ(testSupport::sheetGrid(BookSheet(book, 0)), QStringList({
        "CAISSIERS", "", "Euro", days,
        "01|CA|30|20|10", "01|RETOUR|-5|-5", "02|CA|31|31", "02|RETOUR|0", "",
        "Quantité/No", days,
        "01|CA|3|2|1", "01|RETOUR|1|1", "02|CA|4|4", "02|RETOUR|0",
    }));
}

TEST_F(CashierTest, PairsWhoseJoinedKeysAreEqualShareTheirSums)
{
    // 01 with 2X and 012 with X both join to 012X, so their amounts meet: 1 + 2 = 3. The two lists
    // keep the parts separately and still count two entries each.
    Feed(7, Day(5), {"11,01,2X,1,1", "11,012,X,1,2"});
    EXPECT_DOUBLE_EQ(table.Amount(Day(5), "012X"), 3);
    EXPECT_EQ(table.Designations.Count(), 2);
    EXPECT_EQ(table.Items.Count(), 2);
}

TEST_F(CashierTest, ZeroSumFilterAndShowZero)
{
    // Quantity 1 and amount -1 add up to 0, so the line is dropped unless optAllLines is set.
    Feed(5, Day(5), {"11,01,CA,1,-1"});
    EXPECT_EQ(table.Designations.Count(), 0);
    optAllLines = optShowZero = true;
    Feed(5, Day(5), {"11,01,CA,1,-1"});
    table.WriteSheet(book, "CAISSIERS", Day(4), Day(5));
    EXPECT_EQ(testSupport::sheetGrid(BookSheet(book, 0))[4], "01|CA|-1|0|-1");
}

TEST_F(CashierTest, TextRegistersAreIgnoredButTheirDayCounts)
{
    // The second line would raise if its figures were read, so getting through shows that lines of
    // text registers are not parsed.
    Feed(2, Day(5), {"11,01,CA,1,1", "not even numbers"});
    EXPECT_EQ(table.Designations.Count(), 0);
    // The start values lie on the wrong sides of the data, so both must move to day 5.
    int first = Day(30), last = 0;
    table.WidenFirstDay(first);
    table.WidenLastDay(last);
    EXPECT_EQ(first, Day(5));
    EXPECT_EQ(last, Day(5));
    table.WriteSheet(book, "CAISSIERS", Day(5), Day(5));
    EXPECT_EQ(BookPageCount(book), 0);
}

} // namespace
