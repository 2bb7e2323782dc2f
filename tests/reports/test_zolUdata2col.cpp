// Two-column reports: sums per item and day, the filters and checks of each
// register family, and the exact cell layout of the sheet.
#include "app/zolUglobal.h"
#include "reports/zolUdata2col.h"
#include "testSupport.h"
#include <QDate>
#include <gtest/gtest.h>

namespace {

// The sheet as lines of cells joined by "|", trailing empty cells dropped.
int Sep(int day)
{
    // Tests name days by their number in September 2013, which gives sheet captions such as
    // 01-09-13.
    return DateToDayNumber(QDate(2013, 9, day));
}

class TwoColumnTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetLogSink([this](const QString &line) { log << line; });
        CurrentModel = 4;
    }
    void TearDown() override
    {
        SetLogSink(nullptr);
        CurrentModel = 0;
        // The two options are globals as well and would otherwise change the filters and cells of
        // later tests.
        optAllLines = optShowZero = false;
    }

    // A loaded report file of the current model with these data lines.
    void Feed(int day, const QStringList &data, int columnCount = 4)
    {
        // Builds the file in memory instead of loading it, so the field count is passed by hand.
        // The header is padded up to FirstDataLine(), which depends on the model: CurrentModel
        // must be set before this is called.
        TaFile file;
        file.FileName = "Z004_01.CSV";
        file.Day = day;
        file.ColumnCount = columnCount;
        for (int i = 1; i < FirstDataLine(); ++i)
            file.Lines << "header";
        file.Lines << data;
        table.ReadFile(file);
    }

    Tdata2col table;
    Workbook book;
    QStringList log;
};

TEST_F(TwoColumnTest, SameDayAddsUpAndDaysStayApart)
{
    Feed(Sep(2), {R"("0001","JUPILER     ","2","3.00")"});
    // The comma in 1,234.50 separates thousands, so the amount is 1234.5. For 0001 the second file
    // of the day adds up to 2 + 1 = 3 pieces and 3.00 + 1.50 = 4.5.
    Feed(Sep(2), {R"("0001","JUPILER     ","1","1.50")", R"("0002","COCA","1","1,234.50")"});
    Feed(Sep(4), {R"("0001","JUPILER","5","7.50")"});
    EXPECT_DOUBLE_EQ(table.Quantity(Sep(2), "0001"), 3);
    EXPECT_DOUBLE_EQ(table.Amount(Sep(2), "0001"), 4.5);
    EXPECT_DOUBLE_EQ(table.Amount(Sep(2), "0002"), 1234.5);
    EXPECT_DOUBLE_EQ(table.Amount(Sep(4), "0001"), 7.5);
    EXPECT_DOUBLE_EQ(table.Amount(Sep(3), "0001"), 0);
    EXPECT_DOUBLE_EQ(table.Amount(Sep(4), "0002"), 0);
    EXPECT_DOUBLE_EQ(table.Amount(Sep(2), "9999"), 0);
    EXPECT_EQ(table.Designations.GetSS("0001", ""), "JUPILER");  // the latest read wins
    // A sum of 0 does not tell a day without data from one without this item; FindDay does.
    EXPECT_GE(table.FindDay(Sep(4)), 0);
    EXPECT_EQ(table.FindDay(Sep(3)), -1);
}

TEST_F(TwoColumnTest, SheetLayoutWithIdColumnAndEmptyDays)
{
    // The French locale makes the decimal sign in the cells a comma, so the expected text does not
    // depend on the machine.
    testSupport::ScopedLocale locale("fr_FR");
    Feed(Sep(1), {R"("0001","JUPILER","2","3.00")", R"("0002","COCA","1","1.60")"});
    Feed(Sep(3), {R"("0001","JUPILER","1","1.50")"});
    // The range decides the columns: all five days get one, although only two have data. Cells
    // without data stay blank, and the total of 0001 is 3 + 1.5 = 4.5.
    table.WriteSheet(book, "ARTICLES PLU", Sep(1), Sep(5));
    ASSERT_EQ(BookPageCount(book), 1);
    const WorkbookSheet &sheet = BookSheet(book, 0);
    EXPECT_EQ(SheetCaption(sheet), "ARTICLES PLU");
    EXPECT_EQ(testSupport::sheetGrid(sheet), QStringList({
        "ARTICLES PLU",
        "",
        "Euro",
        "ID|DESIGNATION|TOTAL|01-09-13|02-09-13|03-09-13|04-09-13|05-09-13",
        "0001|JUPILER|4,5|3||1,5",
        "0002|COCA|1,6|1,6",
        "",
        "Quantité/No",
        "ID|DESIGNATION|TOTAL|01-09-13|02-09-13|03-09-13|04-09-13|05-09-13",
        "0001|JUPILER|3|2||1",
        "0002|COCA|1|1",
    }));
}

TEST_F(TwoColumnTest, KeysDifferingInCaseShareOneRow)
{
    // Here b is fed before abc but comes second in the sheet, so rows follow the key and not the
    // order of reading. The row keeps the first spelling, abc, with the latest designation,
    // Second, and adds both days: 2 + 3 = 5.
    Feed(Sep(1), {R"("b","Bb","1","1.00")", R"("abc","First","1","2.00")"});
    Feed(Sep(2), {R"("ABC","Second","2","3.00")", R"("B","Bb","1","1.00")"});
    table.WriteSheet(book, "GROUPES", Sep(1), Sep(2));
    const QStringList grid = testSupport::sheetGrid(BookSheet(book, 0));
    EXPECT_EQ(grid.mid(4, 2), QStringList({"abc|Second|5|2|3", "b|Bb|2|1|1"}));
    // The first block has four lines above its rows. After two rows, a blank line, a caption and
    // the column titles, the second block's rows start at index 9.
    EXPECT_EQ(grid.mid(9, 2), QStringList({"abc|Second|3|1|2", "b|Bb|2|1|1"}));
}

TEST_F(TwoColumnTest, ShowZeroFillsEveryDayCell)
{
    // Days 2 and 3 have no data and would be blank; with this option they show 0.
    optShowZero = true;
    Feed(Sep(1), {R"("0001","JUPILER","2","3.50")"});
    table.WriteSheet(book, "FONCTIONS", Sep(1), Sep(3));
    const QStringList grid = testSupport::sheetGrid(BookSheet(book, 0));
    EXPECT_EQ(grid[4], "0001|JUPILER|3.5|3.5|0|0");
    EXPECT_EQ(grid[8], "0001|JUPILER|2|2|0|0");
}

TEST_F(TwoColumnTest, ZeroLinesOnlyWithAllLines)
{
    // A line is dropped when quantity and amount add up to 0, so NETTED goes too: 1 + (-1) = 0,
    // although neither figure is zero.
    Feed(Sep(1), {R"("0001","ZERO","0","0.00")", R"("0002","NETTED","1","-1.00")"});
    EXPECT_EQ(table.Designations.Count(), 0);
    table.WriteSheet(book, "FONCTIONS", Sep(1), Sep(1));
    EXPECT_EQ(BookPageCount(book), 0);  // no keys, no sheet
    EXPECT_GE(table.FindDay(Sep(1)), 0); // the day still counts

    optAllLines = true;
    Feed(Sep(1), {R"("0001","ZERO","0","0.00")"});
    table.WriteSheet(book, "FONCTIONS", Sep(1), Sep(1));
    ASSERT_EQ(BookPageCount(book), 1);
    // The total is written even when it is 0, while the day cell stays blank because optShowZero
    // is off.
    EXPECT_EQ(testSupport::sheetGrid(BookSheet(book, 0))[4], "0001|ZERO|0");
}

TEST_F(TwoColumnTest, EmptyDayRangeAddsNoSheet)
{
    Feed(Sep(1), {R"("0001","A","1","1.00")"});
    // The last day lies before the first, so there is no column to write and no sheet is added,
    // even though the table has a row.
    table.WriteSheet(book, "FONCTIONS", Sep(2), Sep(1));
    EXPECT_EQ(BookPageCount(book), 0);
}

TEST_F(TwoColumnTest, SpreadsheetRegistersHaveNoIdColumn)
{
    for (int model : {5, 7}) {
        CurrentModel = model;
        // Table and book are shared by both passes of the loop; without clearing, the second model
        // would add to the sums and sheets of the first.
        table.Clear();
        BookClear(book);
        // These lines have just name, quantity and amount. The name serves as key and designation,
        // and the first column of the sheet stays empty.
        Feed(Sep(1), {"CA,2,10.5"});
        table.WriteSheet(book, "FONCTIONS", Sep(1), Sep(1));
        EXPECT_EQ(testSupport::sheetGrid(BookSheet(book, 0)), QStringList({"FONCTIONS", "", "Euro",
                                                         "|DESIGNATION|TOTAL|01-09-13",
                                                         "|CA|10.5|10.5", "", "Quantité/No",
                                                         "|DESIGNATION|TOTAL|01-09-13",
                                                         "|CA|2|2"}));
    }
}

TEST_F(TwoColumnTest, TextRegistersCheckFieldCountAndEndMarker)
{
    CurrentModel = 1;
    Feed(Sep(1), {R"("0001","A",1,2.00,x,y,z)", R"("0002","B",1,2.00,x,y)",
                  R"("0003","C",1,2.00,x,y,z)"},
         7);
    EXPECT_EQ(table.Designations.Count(), 1);
    EXPECT_EQ(log, QStringList({R"( - Non lu:Z004_01.CSV:"0002","B",1,2.00,x,y:Nb. colonnes <> 7 (CF XZ ?))"}));

    table.Clear();
    log.clear();
    // The F line has two fields instead of four, yet nothing is logged: the end marker is
    // recognised before the fields are counted.
    Feed(Sep(1), {R"("0001","A",1,2.00)", R"("F","TOTAL")", R"("0003","C",1,2.00)"});
    EXPECT_EQ(table.Designations.Count(), 1);
    EXPECT_TRUE(log.isEmpty());
    // S ends the file as F does, and both work in lower case. The marker is the first line here,
    // so not one item is stored.
    for (const char *marker : {"\"S\"", "\"f\"", "\"s\""}) {
        table.Clear();
        Feed(Sep(1), {QString(marker) + ",x", R"("0003","C",1,2.00)"});
        EXPECT_EQ(table.Designations.Count(), 0) << marker;
    }
}

TEST_F(TwoColumnTest, UnreadableNumberStopsWithLocatedError)
{
    try {
        // An empty amount is not taken as 0 but raises. The line is the second after ten headers,
        // hence index 11 in the message.
        Feed(Sep(1), {R"("0001","A","1","1.00")", R"("0002","B","1","")"});
        FAIL() << "no error";
    } catch (const EZolError &error) {
        EXPECT_TRUE(error.message().startsWith(R"(Z004_01.CSV:L11:"0002","B","1","":)"))
            << error.message().toStdString();
    }
}

TEST_F(TwoColumnTest, ClearEmptiesEverything)
{
    Feed(Sep(1), {R"("0001","A","1","1.00")"});
    // Names, days and sums must go together: a day left behind would still count in the day range.
    table.Clear();
    EXPECT_EQ(table.Designations.Count(), 0);
    EXPECT_EQ(table.FindDay(Sep(1)), -1);
    EXPECT_DOUBLE_EQ(table.Amount(Sep(1), "0001"), 0);
}

} // namespace
