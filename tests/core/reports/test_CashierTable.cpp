// The cashier report: sums per cashier and item pair, a row for every item
// under every cashier, and nothing for the text registers.
#include "reports/CashierTable.h"

#include "TestSupport.h"

#include "program/RegisterModels.h"
#include "program/RunSettings.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace zolen;

namespace {

// A day of September 2014 as the day number the table works with; 5 appears as 05-09-14 in the
// captions.
int dayNumber(int day)
{
    return dateToDayNumber(QDate(2014, 9, day));
}

class CashierTableTest : public ::testing::Test {
protected:
    // Builds a report file in memory and has the table read it. The model is set first because the
    // number of header lines and the field format depend on it. Calls add up in the same table,
    // which nothing clears between them.
    void feed(int model, int day, const QStringList &data)
    {
        settings.model = model;
        ReportFile file;
        file.fileName = "Z011_05.CSV";
        file.dayNumber = day;
        QStringList lines;
        for (int i = 1; i < firstDataLine(settings.model); ++i)
            lines << "header";
        file.setLines(lines + data, settings.model);
        table.readFile(file, settings.options.allLines);
    }

    RunSettings settings;
    CashierTable table;
    Workbook book;
};

TEST_F(CashierTableTest, EveryCashierGetsEveryItem)
{
    // Fields two to five are cashier, item, quantity and amount. Sums are kept under cashier and
    // item joined, so 02CA gets 30 + 1 = 31 on the 5th from two files.
    feed(4, dayNumber(5), {R"("0011","01","CA","2","20.00")", R"("0011","01","RETOUR","1","-5.00")",
                     R"("0011","02","CA","3","30.00")"});
    feed(4, dayNumber(5), {R"("0011","02","CA","1","1.00")"});
    feed(4, dayNumber(6), {R"("0011","01","CA","1","10.00")"});
    EXPECT_DOUBLE_EQ(table.amountOn(dayNumber(5), "02CA"), 31);
    EXPECT_DOUBLE_EQ(table.quantityOn(dayNumber(5), "02CA"), 4);
    EXPECT_DOUBLE_EQ(table.amountOn(dayNumber(5), "02RETOUR"), 0);
    table.writeSheet(book, "CAISSIERS", dayNumber(5), dayNumber(6), settings);
    const QString days = "CAISSIER|DESIGNATION|TOTAL|05-09-14|06-09-14";
    // Cashier 02 has no RETOUR line in the data but still gets its row, with a zero total. Day
    // cells without figures stay empty, and 01 CA totals 20 + 10 = 30.
    EXPECT_EQ(testSupport::sheetGrid(sheetAt(book, 0)), QStringList({
        "CAISSIERS", "", "Euro", days,
        "01|CA|30.00|20.00|10.00", "01|RETOUR|-5.00|-5.00", "02|CA|31.00|31.00", "02|RETOUR|0.00", "",
        "Quantité/No", days,
        "01|CA|3|2|1", "01|RETOUR|1|1", "02|CA|4|4", "02|RETOUR|0",
    }));
    // Down to the first day captions, and the cashier and designation columns, stay in view.
    EXPECT_EQ(sheetAt(book, 0).frozenRows(), 4);
    EXPECT_EQ(sheetAt(book, 0).frozenColumns(), 2);
    // The cashier 01 keeps its zero; the item CA is a text.
    EXPECT_EQ(cellRecordAt(sheetAt(book, 0), 0, 4).style.number, digitsFormat(2));
    EXPECT_EQ(cellRecordAt(sheetAt(book, 0), 1, 4).style.number, NumberFormat());
    EXPECT_EQ(cellRecordAt(sheetAt(book, 0), 2, 4).style.number, amountFormat());
    // Row 12 is the 01 RETOUR line of the quantity block, where totals have no amount format.
    EXPECT_EQ(cellRecordAt(sheetAt(book, 0), 2, 12).style.number, NumberFormat());
    EXPECT_TRUE(sheetAt(book, 0).pageSetup().landscape);
}

TEST_F(CashierTableTest, PairsWhoseJoinedKeysAreEqualShareTheirSums)
{
    // Cashier 01 with item 2X and cashier 012 with item X both join to 012X, so the amounts 1 and
    // 2 meet in one sum of 3. The labels and the month's items still count two each.
    feed(7, dayNumber(5), {"11,01,2X,1,1", "11,012,X,1,2"});
    EXPECT_DOUBLE_EQ(table.amountOn(dayNumber(5), "012X"), 3);
    EXPECT_EQ(table.rowLabels.count(), 2);
    EXPECT_EQ(table.monthItems.count(), 2);
}

TEST_F(CashierTableTest, ZeroSumFilterAndShowZero)
{
    // Quantity 1 and amount -1 add up to 0, so the line is dropped although neither figure is
    // zero.
    feed(5, dayNumber(5), {"11,01,CA,1,-1"});
    EXPECT_EQ(table.rowLabels.count(), 0);
    settings.options.allLines = settings.options.showZeros = true;
    feed(5, dayNumber(5), {"11,01,CA,1,-1"});
    table.writeSheet(book, "CAISSIERS", dayNumber(4), dayNumber(5), settings);
    // The 4th was not read at all; showing zeros fills its cell with 0.00.
    EXPECT_EQ(testSupport::sheetGrid(sheetAt(book, 0))[4], "01|CA|-1.00|0.00|-1.00");
}

TEST_F(CashierTableTest, CancellingFiguresComeToZero)
{
    settings.options.showZeros = true;
    // In binary fractions 0.10 + 0.20 - 0.30 leaves a tiny remainder, so the next check asks for
    // exactly 0.
    feed(5, dayNumber(5), {"11,01,CA,1,0.10", "11,01,CA,1,0.20", "11,01,CA,1,-0.30"});
    EXPECT_EQ(table.amountOn(dayNumber(5), "01CA"), 0);
    table.writeSheet(book, "CAISSIERS", dayNumber(5), dayNumber(5), settings);
    EXPECT_EQ(testSupport::sheetGrid(sheetAt(book, 0))[4], "01|CA|0.00|0.00");
}

TEST_F(CashierTableTest, TextRegistersAreIgnoredButTheirDayCounts)
{
    // The second line has no figures to read, yet raises no error: for this model the lines are
    // passed over.
    feed(2, dayNumber(5), {"11,01,CA,1,1", "not even numbers"});
    EXPECT_EQ(table.rowLabels.count(), 0);
    // Both start values lie beyond the 5th, so each has to move for the checks to hold.
    int first = dayNumber(30), last = 0;
    table.widenFirstDay(first);
    table.widenLastDay(last);
    EXPECT_EQ(first, dayNumber(5));
    EXPECT_EQ(last, dayNumber(5));
    table.writeSheet(book, "CAISSIERS", dayNumber(5), dayNumber(5), settings);
    EXPECT_EQ(sheetCountOf(book), 0);
}

} // namespace
