// Two-column reports: sums per item and day, the filters and checks of each
// register family, and the exact cell layout of the sheet.
#include "reports/ItemDayTable.h"

#include "TestSupport.h"

#include "program/ActivityLog.h"
#include "program/RegisterModels.h"
#include "program/RunSettings.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace zolen;

namespace {

// The sheet as lines of cells joined by "|", trailing empty cells dropped.
int septemberDay(int day)
{
    // The table is asked for days by this number; day 1 appears as 01-09-13 in the captions.
    return dateToDayNumber(QDate(2013, 9, day));
}

// Gives each test an empty table and book and collects the log lines, so that a test can check
// both what was read and what was reported.
class ItemDayTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sink writes into a member of this fixture, so it must not outlive the test; TearDown
        // removes it.
        setLogSink([this](const QString &line) { log << line; });
        // The default is a register with quoted CSV fields and an ID column. Tests for other
        // families change the model before feeding, since feed takes it from the settings.
        settings.model = 4;
    }
    void TearDown() override { setLogSink(nullptr); }

    // A loaded report file of the current model with these data lines.
    void feed(int day, const QStringList &data, int columnCount = 4)
    {
        ReportFile file;
        file.fileName = "Z004_01.CSV";
        file.dayNumber = day;
        // The text registers compare the number of fields in each line with this value, so a test
        // of that check passes the count its lines should have.
        file.fieldCount = columnCount;
        QStringList lines;
        for (int i = 1; i < firstDataLine(settings.model); ++i)
            lines << "header";
        file.setLines(lines + data, settings.model);
        table.readFile(file, settings.options.allLines);
    }

    RunSettings settings;
    ItemDayTable table;
    Workbook book;
    QStringList log;
};

TEST_F(ItemDayTableTest, SameDayAddsUpAndDaysStayApart)
{
    feed(septemberDay(2), {R"("0001","JUPILER     ","2","3.00")"});
    // The comma in 1,234.50 separates thousands and lies inside quotes, so it neither splits the
    // field nor ends the number. JUPILER adds up to 2 + 1 = 3 pieces and 3.00 + 1.50 = 4.50.
    feed(septemberDay(2), {R"("0001","JUPILER     ","1","1.50")", R"("0002","COCA","1","1,234.50")"});
    feed(septemberDay(4), {R"("0001","JUPILER","5","7.50")"});
    EXPECT_DOUBLE_EQ(table.quantityOn(septemberDay(2), "0001"), 3);
    EXPECT_DOUBLE_EQ(table.amountOn(septemberDay(2), "0001"), 4.5);
    EXPECT_DOUBLE_EQ(table.amountOn(septemberDay(2), "0002"), 1234.5);
    EXPECT_DOUBLE_EQ(table.amountOn(septemberDay(4), "0001"), 7.5);
    // A day that was not read, an item missing on a day that was, and an unknown item all give 0
    // instead of an error.
    EXPECT_DOUBLE_EQ(table.amountOn(septemberDay(3), "0001"), 0);
    EXPECT_DOUBLE_EQ(table.amountOn(septemberDay(4), "0002"), 0);
    EXPECT_DOUBLE_EQ(table.amountOn(septemberDay(2), "9999"), 0);
    EXPECT_EQ(table.rowLabels.textOf("0001", ""), "JUPILER");  // the latest read wins
    EXPECT_GE(table.findDay(septemberDay(4)), 0);
    // findDay tells a day that was not read, -1, from one whose figures are zero; the amounts
    // alone cannot.
    EXPECT_EQ(table.findDay(septemberDay(3)), -1);
}

TEST_F(ItemDayTableTest, SheetLayoutWithIdColumnAndEmptyDays)
{
    // The French locale brings the decimal commas in the grid and the month name in the page
    // header; the other tests here expect decimal points.
    testSupport::ScopedLocale locale("fr_FR");
    feed(septemberDay(1), {R"("0001","JUPILER","2","3.00")", R"("0002","COCA","1","1.60")"});
    feed(septemberDay(3), {R"("0001","JUPILER","1","1.50")"});
    // The range is wider than the data: the 2nd, 4th and 5th have no figures but must still get
    // their columns.
    table.writeSheet(book, "ARTICLES PLU", septemberDay(1), septemberDay(5), settings);
    ASSERT_EQ(sheetCountOf(book), 1);
    const WorkbookSheet &sheet = sheetAt(book, 0);
    EXPECT_EQ(captionOf(sheet), "ARTICLES PLU");
    EXPECT_EQ(testSupport::sheetGrid(sheet), QStringList({
        "ARTICLES PLU",
        "",
        "Euro",
        "ID|DESIGNATION|TOTAL|01-09-13|02-09-13|03-09-13|04-09-13|05-09-13",
        "0001|JUPILER|4,50|3,00||1,50",
        "0002|COCA|1,60|1,60",
        "",
        "Quantité/No",
        "ID|DESIGNATION|TOTAL|01-09-13|02-09-13|03-09-13|04-09-13|05-09-13",
        "0001|JUPILER|3|2||1",
        "0002|COCA|1|1",
    }));
    EXPECT_EQ(sheet.frozenRows(), 4);
    EXPECT_EQ(sheet.frozenColumns(), 2);
    // The ID keeps its zeros as a number; amounts and counts as their blocks say.
    EXPECT_EQ(cellRecordAt(sheet, 0, 4).style.number, digitsFormat(4));
    EXPECT_TRUE(shownCellAt(sheet, 0, 4).isNumber);
    EXPECT_EQ(cellRecordAt(sheet, 2, 4).style.number, amountFormat());
    EXPECT_EQ(cellRecordAt(sheet, 3, 5).style.number, amountFormat());
    EXPECT_EQ(cellRecordAt(sheet, 2, 11).style.number, NumberFormat());
    EXPECT_EQ(cellRecordAt(sheet, 3, 8).style.number, NumberFormat());  // a day caption stays text
    EXPECT_FALSE(shownCellAt(sheet, 3, 8).isNumber);
    // Printed landscape, one page wide, the caption and the month on every page, and the
    // day captions with the ID and designation columns, not the "Euro" above them.
    const PageSetup &printing = sheet.pageSetup();
    EXPECT_TRUE(printing.landscape && printing.fitToWidth && printing.centred);
    EXPECT_EQ(printing.titleRow, 3);
    EXPECT_EQ(printing.titleColumns, 2);
    EXPECT_EQ(printing.paperSize, 9);
    // In Excel's header codes &L and &R choose the left and right part and &A stands for the
    // sheet's name, so the caption goes left and the month right.
    EXPECT_EQ(printing.header, "&L&A&R2013 septembre");
    EXPECT_EQ(printing.footer, "&CPage &P / &N");
}

// Sums are kept as their 15-digit texts: a refund that nets a day, or the month, to zero
// leaves exactly 0, not the remainder of binary fractions.
TEST_F(ItemDayTableTest, CancellingFiguresComeToZero)
{
    // Two ways to cancel: 0001 nets to zero within one day, while 0002 reaches 0.30 here and is
    // taken back on the next day, so its month total is what cancels.
    feed(septemberDay(1), {R"("0001","CAFE","1","0.10")", R"("0001","CAFE","1","0.20")",
                           R"("0001","CAFE","1","-0.30")", R"("0002","THE","1","0.10")",
                           R"("0002","THE","1","0.20")"});
    feed(septemberDay(2), {R"("0002","THE","1","-0.30")"});
    EXPECT_EQ(table.amountOn(septemberDay(1), "0001"), 0);
    // Plain binary addition of 0.1 and 0.2 gives slightly more than 0.3, so the exact comparison
    // holds just because the sum is rounded.
    EXPECT_EQ(table.amountOn(septemberDay(1), "0002"), 0.3);
    table.writeSheet(book, "ARTICLES PLU", septemberDay(1), septemberDay(2), settings);
    const WorkbookSheet &sheet = sheetAt(book, 0);
    // Totals are written even at zero. The zero day of 0001 stays empty, whereas 0002 keeps both
    // days because neither is zero by itself.
    EXPECT_EQ(testSupport::sheetGrid(sheet).mid(4, 2), QStringList({"0001|CAFE|0.00", "0002|THE|0.00|0.30|-0.30"}));
    EXPECT_TRUE(shownCellAt(sheet, 2, 4).isNumber);
    // Looks at the stored number, since a small remainder would also be shown as 0.00.
    EXPECT_EQ(sheet.find(2, 5)->number(), 0);

    settings.options.showZeros = true;
    // Emptied so that index 0 is the sheet written next; the table keeps its sums and needs no
    // second reading.
    clearBook(book);
    table.writeSheet(book, "ARTICLES PLU", septemberDay(1), septemberDay(2), settings);
    EXPECT_EQ(testSupport::sheetGrid(sheetAt(book, 0))[4], "0001|CAFE|0.00|0.00|0.00");
}

TEST_F(ItemDayTableTest, KeysDifferingInCaseShareOneRow)
{
    // The second file repeats both keys in the other case and in the other order. The rows come
    // out by key, abc before b, with the spelling read first, but with the latest label, Second.
    feed(septemberDay(1), {R"("b","Bb","1","1.00")", R"("abc","First","1","2.00")"});
    feed(septemberDay(2), {R"("ABC","Second","2","3.00")", R"("B","Bb","1","1.00")"});
    table.writeSheet(book, "GROUPES", septemberDay(1), septemberDay(2), settings);
    const QStringList grid = testSupport::sheetGrid(sheetAt(book, 0));
    EXPECT_EQ(grid.mid(4, 2), QStringList({"abc|Second|5.00|2.00|3.00", "b|Bb|2.00|1.00|1.00"}));
    EXPECT_EQ(grid.mid(9, 2), QStringList({"abc|Second|3|1|2", "b|Bb|2|1|1"}));
}

TEST_F(ItemDayTableTest, ShowZeroFillsEveryDayCell)
{
    settings.options.showZeros = true;
    // Only the 1st has figures, so the two following days show how zeros look in each block: 0.00
    // for amounts and 0 for quantities.
    feed(septemberDay(1), {R"("0001","JUPILER","2","3.50")"});
    table.writeSheet(book, "FONCTIONS", septemberDay(1), septemberDay(3), settings);
    const QStringList grid = testSupport::sheetGrid(sheetAt(book, 0));
    EXPECT_EQ(grid[4], "0001|JUPILER|3.50|3.50|0.00|0.00");
    EXPECT_EQ(grid[8], "0001|JUPILER|2|2|0|0");
}

TEST_F(ItemDayTableTest, ZeroLinesOnlyWithAllLines)
{
    // Both lines have figures that add up to zero, 0 + 0.00 and 1 - 1.00, and both are dropped
    // while allLines is off.
    feed(septemberDay(1), {R"("0001","ZERO","0","0.00")", R"("0002","NETTED","1","-1.00")"});
    EXPECT_EQ(table.rowLabels.count(), 0);
    table.writeSheet(book, "FONCTIONS", septemberDay(1), septemberDay(1), settings);
    EXPECT_EQ(sheetCountOf(book), 0);  // no keys, no sheet
    EXPECT_GE(table.findDay(septemberDay(1)), 0); // the day still counts

    settings.options.allLines = true;
    feed(septemberDay(1), {R"("0001","ZERO","0","0.00")"});
    table.writeSheet(book, "FONCTIONS", septemberDay(1), septemberDay(1), settings);
    ASSERT_EQ(sheetCountOf(book), 1);
    // The line now gets a row with its total, but the day cell stays empty: allLines decides what
    // is read, showZeros what is written.
    EXPECT_EQ(testSupport::sheetGrid(sheetAt(book, 0))[4], "0001|ZERO|0.00");
}

TEST_F(ItemDayTableTest, EmptyDayRangeAddsNoSheet)
{
    feed(septemberDay(1), {R"("0001","A","1","1.00")"});
    // The first day lies after the last, which leaves no day to show; the row that exists is not
    // enough for a sheet.
    table.writeSheet(book, "FONCTIONS", septemberDay(2), septemberDay(1), settings);
    EXPECT_EQ(sheetCountOf(book), 0);
}

TEST_F(ItemDayTableTest, SpreadsheetRegistersHaveNoIdColumn)
{
    for (int model : {5, 7}) {
        settings.model = model;
        // Both passes feed the same day and item, so without clearing the second amount would be
        // 21 instead of 10.50.
        table.clear();
        clearBook(book);
        // These lines have three fields: label, quantity, amount. The label identifies the item,
        // and the first column of the sheet stays empty, caption included.
        feed(septemberDay(1), {"CA,2,10.5"});
        table.writeSheet(book, "FONCTIONS", septemberDay(1), septemberDay(1), settings);
        EXPECT_EQ(testSupport::sheetGrid(sheetAt(book, 0)), QStringList({"FONCTIONS", "", "Euro",
                                                         "|DESIGNATION|TOTAL|01-09-13",
                                                         "|CA|10.50|10.50", "", "Quantité/No",
                                                         "|DESIGNATION|TOTAL|01-09-13",
                                                         "|CA|2|2"}));
    }
}

TEST_F(ItemDayTableTest, TextRegistersCheckFieldCountAndEndMarker)
{
    settings.model = 1;
    // The second line has six fields instead of seven. It is logged and ends the reading: the
    // third line is well formed, yet the count below stays at 1.
    feed(septemberDay(1), {R"("0001","A",1,2.00,x,y,z)", R"("0002","B",1,2.00,x,y)",
                  R"("0003","C",1,2.00,x,y,z)"},
         7);
    EXPECT_EQ(table.rowLabels.count(), 1);
    EXPECT_EQ(log, QStringList({R"( - Non lu:Z004_01.CSV:"0002","B",1,2.00,x,y:Nb. colonnes <> 7 (CF XZ ?))"}));

    table.clear();
    log.clear();
    // The F line has two fields where four are expected, but nothing is logged: it is taken as the
    // end marker before the field count matters. The line after it is not read.
    feed(septemberDay(1), {R"("0001","A",1,2.00)", R"("F","TOTAL")", R"("0003","C",1,2.00)"});
    EXPECT_EQ(table.rowLabels.count(), 1);
    EXPECT_TRUE(log.isEmpty());
    // S ends the file as F does, and lower case counts too. With the marker in front, no line is
    // left to read.
    for (const char *marker : {"\"S\"", "\"f\"", "\"s\""}) {
        table.clear();
        feed(septemberDay(1), {QString(marker) + ",x", R"("0003","C",1,2.00)"});
        EXPECT_EQ(table.rowLabels.count(), 0) << marker;
    }
}

TEST_F(ItemDayTableTest, UnreadableNumberStopsWithLocatedError)
{
    try {
        // The second line has an empty amount, which must raise an error and not pass for 0.
        feed(septemberDay(1), {R"("0001","A","1","1.00")", R"("0002","B","1","")"});
        FAIL() << "no error";
    } catch (const Error &error) {
        // The message begins with the file name, the line number and the line itself, so that the
        // user can find the place. The reason that follows is left unchecked.
        EXPECT_TRUE(error.message().startsWith(R"(Z004_01.CSV:L11:"0002","B","1","":)"))
            << error.message().toStdString();
    }
}

TEST_F(ItemDayTableTest, ClearEmptiesEverything)
{
    feed(septemberDay(1), {R"("0001","A","1","1.00")"});
    table.clear();
    EXPECT_EQ(table.rowLabels.count(), 0);
    // Clearing must forget the days as well as the sums; a day left behind would still widen the
    // month's range.
    EXPECT_EQ(table.findDay(septemberDay(1)), -1);
    EXPECT_DOUBLE_EQ(table.amountOn(septemberDay(1), "0001"), 0);
}

} // namespace
