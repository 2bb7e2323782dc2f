/*
 * Checks the in-memory workbook: pages, cells, frozen panes, fitted column widths, shown number
 * texts and change announcements. The tests fill sheets through the free functions, which take the
 * column before the row, and read them back either as records, as shown cells or as the stored
 * cells of a row. Numbers are held as doubles and turned into text only to be shown or measured,
 * so tests that compare such texts set a locale first.
 */
#include "xls/Workbook.h"

#include "TestSupport.h"

#include "text/TextHelpers.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>

using namespace zolen;

namespace {

// Gives the value the default style, under which a text that reads as a number counts as one.
CellRecord text(const QString &value) { return CellRecord{value, CellStyle()}; }

} // namespace

TEST(Workbook, SheetsAreAddedInOrderWithTheirCaptionsAndClearedTogether)
{
    Workbook book;
    appendSheet(book, QStringLiteral("FONCTIONS"));
    appendSheet(book, QStringLiteral("HORAIRE"));
    ASSERT_EQ(sheetCountOf(book), 2);
    EXPECT_EQ(captionOf(sheetAt(book, 0)), QStringLiteral("FONCTIONS"));
    EXPECT_EQ(captionOf(sheetAt(book, sheetCountOf(book) - 1)), QStringLiteral("HORAIRE"));
    clearBook(book);
    EXPECT_EQ(sheetCountOf(book), 0);
}

// freeze takes columns first, then rows. Values out of range are not refused but moved to the
// nearest limit, so -1 becomes 0 and maxRows + 1 becomes maxRows.
TEST(Workbook, FrozenRowsAndColumnsLastUntilTheSheetIsCleared)
{
    Workbook book;
    WorkbookSheet &sheet = appendSheet(book, QStringLiteral("A"));
    EXPECT_EQ(sheet.frozenRows(), 0);
    EXPECT_EQ(sheet.frozenColumns(), 0);
    sheet.freeze(2, 4);
    EXPECT_EQ(sheet.frozenRows(), 4);
    EXPECT_EQ(sheet.frozenColumns(), 2);
    sheet.freeze(-1, WorkbookSheet::maxRows + 1); // kept within the sheet's limits
    EXPECT_EQ(sheet.frozenColumns(), 0);
    EXPECT_EQ(sheet.frozenRows(), WorkbookSheet::maxRows);
    // Both counts are set again so that the zeros after clearing are the work of clearSheet; the
    // call before had already left the columns at 0.
    sheet.freeze(2, 4);
    clearSheet(sheet);
    EXPECT_EQ(sheet.frozenRows(), 0);
    EXPECT_EQ(sheet.frozenColumns(), 0);
}

// Per column the longest text in characters, capped; a column of empty texts counts 0.
TEST(Workbook, ColumnsAreFittedToTheirLongestTextUpToTheCap)
{
    Workbook book;
    WorkbookSheet &sheet = appendSheet(book, QStringLiteral("A"));
    setCellRecord(sheet, 0, 0, text(QStringLiteral("ID")));
    setCellRecord(sheet, 0, 7, text(QStringLiteral("0001")));
    setCellRecord(sheet, 1, 3, text(QString(widestColumnCharacters + 20, QChar(u'V'))));
    setCellRecord(sheet, 3, 1, text(QString()));
    setCellRecord(sheet, 4, 2, text(QStringLiteral("Café")));
    setCellNumber(sheet, 5, 1, 1234.5, CellStyle()); // numbers by the text they show
    setCellNumber(sheet, 5, 2, -0.125, CellStyle());
    // The list runs up to the last column with a cell, so column 2, which has none, still gets its
    // 0. Column 0 takes the longer of "ID" and "0001", "Café" counts 4 characters and not its
    // bytes, and both numbers in column 5 show 6 characters.
    EXPECT_EQ(fittedColumnCharacters(sheet), std::vector<int>({4, widestColumnCharacters, 0, 0, 4, 6}));
}

// A number is as wide as the text it shows, however that text is made.
TEST(Workbook, ANumberIsFittedToTheTextItShows)
{
    testSupport::ScopedLocale locale(QStringLiteral("fr_FR"));
    Workbook book;
    WorkbookSheet &sheet = appendSheet(book, QStringLiteral("A"));
    // The values vary what changes a text's length: signs, leading zeros, rounding to a format's
    // decimals, group separators, and very large or small magnitudes.
    const double values[] = {0, -0.0, 7, -12, 0.05, -0.5, 12.3, 1234.56, -99999.99, 1e12 + 0.01, 0.1 + 0.2,
                             1.0 / 3, 5.55111512312578e-17, 1e20, -123456789012345.0};
    const NumberFormat formats[] = {NumberFormat(), amountFormat(), digitsFormat(4), digitsFormat(maxIdDigits)};
    for (const NumberFormat &format : formats) {
        CellStyle style;
        style.number = format;
        for (double value : values) {
            // Each write replaces the sheet's only cell, so row(0)[0] below is the cell just set.
            // Its fitted width has to equal the length of the text really shown, up to the cap.
            setCellNumber(sheet, 0, 0, value, style);
            const QString shown = shownCellAt(sheet, 0, 0).text;
            EXPECT_EQ(fittedCharacters(sheet.row(0)[0]), std::min<qsizetype>(shown.size(), widestColumnCharacters))
                << shown.toStdString();
        }
    }
}

// Numbers show in their cell's format, with the regional separators; a text that reads
// as a number as well. The style, format included, is the cell's.
TEST(Workbook, NumbersShowInTheFormatOfTheirCell)
{
    testSupport::ScopedLocale locale(QStringLiteral("de_DE"));
    Workbook book;
    WorkbookSheet &sheet = appendSheet(book, QStringLiteral("A"));
    struct Case {
        double value;
        NumberFormat format;
        const char *shown;
    };
    // -1234567.126 is rounded to two decimals and grouped. A digit format only pads: 12345 keeps
    // its five digits under four, the minus sign of -007 is not counted as a digit, and a value
    // with decimals is shown as it would be without the format. Digit counts outside the supported
    // range also show the plain number.
    const Case cases[] = {
        {220.4, amountFormat(), "220,40"},       {190, amountFormat(), "190,00"},
        {-1234567.126, amountFormat(), "-1.234.567,13"}, {3.3, NumberFormat(), "3,3"},
        {1, digitsFormat(4), "0001"},            {12345, digitsFormat(4), "12345"},
        {-7, digitsFormat(3), "-007"},           {2.5, digitsFormat(4), "2,5"},  // not a whole number
        {1, digitsFormat(0), "1"},               {1, digitsFormat(maxIdDigits + 1), "1"},  // no such format
    };
    for (const Case &test : cases) {
        CellStyle style;
        style.bold = true;
        style.number = test.format;
        setCellNumber(sheet, 0, 0, test.value, style);
        EXPECT_EQ(shownCellAt(sheet, 0, 0).text, QString::fromUtf8(test.shown)) << test.shown;
        // The format is compared by its code, which must survive the trip through the cell even
        // where it had no effect on the text.
        const NumberFormat kept = shownCellAt(sheet, 0, 0).style.number;
        EXPECT_EQ(numberFormatCode(kept), numberFormatCode(test.format)) << test.shown;
        EXPECT_TRUE(shownCellAt(sheet, 0, 0).style.bold);
    }
    CellStyle id;
    id.number = digitsFormat(4);
    // "0012" reads as the number 12, and the four-digit format gives back its zeros. "A12" does
    // not read as a number, so it is shown unchanged, but its cell keeps the format all the same.
    setCellRecord(sheet, 1, 0, CellRecord{QStringLiteral("0012"), id});
    setCellRecord(sheet, 2, 0, CellRecord{QStringLiteral("A12"), id});
    EXPECT_EQ(shownCellAt(sheet, 1, 0).text, QStringLiteral("0012"));
    EXPECT_TRUE(shownCellAt(sheet, 1, 0).isNumber);
    EXPECT_EQ(shownCellAt(sheet, 2, 0).text, QStringLiteral("A12"));
    EXPECT_EQ(shownCellAt(sheet, 2, 0).style, id);
}

TEST(Workbook, APageOutsideTheBookIsAnInvalidPageNumber)
{
    Workbook book;
    appendSheet(book, QStringLiteral("A"));
    // With a single page, 1 is the first index past the end. Both the writable and the read-only
    // access have to refuse a bad index with the same message.
    for (int index : {-1, 1})
        EXPECT_EQ(testSupport::errorMessageOf([&] { sheetAt(book, index); }), QStringLiteral("Invalid page number")) << index;
    const Workbook &readOnly = book;
    EXPECT_EQ(testSupport::errorMessageOf([&] { sheetAt(readOnly, 5); }), QStringLiteral("Invalid page number"));
}

// Reading is lenient where writing is strict: a position without a cell, even a negative one,
// gives an empty default record instead of an error.
TEST(Workbook, CellsKeepTextAndStyleAndEmptyCellsGiveTheDefaultRecord)
{
    Workbook book;
    WorkbookSheet &sheet = appendSheet(book, QStringLiteral("S"));
    reserveCells(sheet, 2, 2);
    CellStyle bold;
    bold.bold = true;
    // Written out of order, beyond the reserved room, and one cell overwritten.
    setCellRecord(sheet, 5, 3, CellRecord{QStringLiteral("titre"), bold});
    setCellRecord(sheet, 1, 3, text(QStringLiteral("b")));
    setCellRecord(sheet, 3, 3, text(QStringLiteral("c")));
    setCellRecord(sheet, 1, 3, text(QStringLiteral("B")));
    setCellRecord(sheet, 0, 0, text(QStringLiteral("A1")));

    EXPECT_EQ(cellRecordAt(sheet, 5, 3).text, QStringLiteral("titre"));
    EXPECT_TRUE(cellRecordAt(sheet, 5, 3).style.bold);
    EXPECT_EQ(cellRecordAt(sheet, 1, 3).text, QStringLiteral("B"));
    EXPECT_EQ(cellRecordAt(sheet, 0, 0).text, QStringLiteral("A1"));
    // These are, as column and row, a gap between filled cells, a row without cells, a place
    // beyond all cells, and a negative column.
    for (auto [column, row] : {std::pair{2, 3}, {0, 1}, {7, 90}, {-1, 0}}) {
        CellRecord empty = cellRecordAt(sheet, column, row);
        EXPECT_TRUE(empty.text.isEmpty()) << column << "," << row;
        EXPECT_EQ(empty.style, CellStyle());
    }
    // Row and column counts are one past the highest position used, so row 3 gives 4 and column 5
    // gives 6. The cell count is 4 after five writes, because one of them replaced a cell.
    EXPECT_EQ(sheet.rowCount(), 4);
    EXPECT_EQ(sheet.columnCount(), 6);
    EXPECT_EQ(sheet.cellCount(), 4);
    // The row lists only the cells that exist, in column order, although they were written as 5,
    // 1, 3, 1.
    QStringList row3;
    for (const SheetCell &cell : sheet.row(3))
        row3 << QString::number(cell.column()) + QLatin1Char('=') + sheet.text(cell).toString();
    EXPECT_EQ(row3, QStringList({QStringLiteral("1=B"), QStringLiteral("3=c"), QStringLiteral("5=titre")}));

    clearSheet(sheet);
    EXPECT_TRUE(cellRecordAt(sheet, 5, 3).text.isEmpty());
    EXPECT_EQ(sheet.rowCount(), 0);
    EXPECT_EQ(sheet.cellCount(), 0);
}

TEST(Workbook, APositionOutsideTheSheetIsRefused)
{
    Workbook book;
    WorkbookSheet &sheet = appendSheet(book, QStringLiteral("S"));
    // The limits are counts, so the first position refused is the limit itself.
    for (auto [column, row] : {std::pair{-1, 0}, {0, -1}, {WorkbookSheet::maxColumns, 0}, {0, WorkbookSheet::maxRows}})
        EXPECT_FALSE(testSupport::errorMessageOf([&] { setCellRecord(sheet, column, row, text(QStringLiteral("x"))); }).isEmpty());
    EXPECT_EQ(sheet.cellCount(), 0);
}

// Updates nest: the end of the inner one announces nothing, and only the end of the outermost one
// sends a single signal for all changes made since it began.
TEST(Workbook, ChangesInsideAnUpdateAreAnnouncedOnceAtItsEnd)
{
    Workbook book;
    int announced = 0;
    QObject::connect(&book, &Workbook::changed, [&] { ++announced; });
    beginBookUpdate(book);
    lockHistory(book);
    WorkbookSheet &sheet = appendSheet(book, QStringLiteral("S"));
    beginBookUpdate(book);
    for (int row = 0; row < 10; ++row)
        setCellRecord(sheet, 0, row, text(QString::number(row)));
    endBookUpdate(book);
    EXPECT_EQ(announced, 0);
    unlockHistory(book);
    endBookUpdate(book);
    EXPECT_EQ(announced, 1);
    // Outside an update every change is announced at once.
    setCellRecord(sheet, 1, 0, text(QStringLiteral("x")));
    EXPECT_EQ(announced, 2);
    // An update without changes announces nothing.
    beginBookUpdate(book);
    // An update remembers whether anything changed; ending one without changes must not send a
    // signal.
    endBookUpdate(book);
    EXPECT_EQ(announced, 2);
}

TEST(Workbook, NumberCellsShowTheirGeneralTextAndTellWhatIsSavedAsANumber)
{
    const testSupport::ScopedLocale french(QStringLiteral("fr_FR"));
    Workbook book;
    WorkbookSheet &sheet = appendSheet(book, QStringLiteral("S"));
    CellStyle textFormat;
    textFormat.textFormat = true;
    // Each column is one case, matched by position with the expected table below. They differ in
    // how the content was given, as a number or as a text, and in whether the style is the text
    // format. A number under the text format is still shown as 7 but no longer counts as a number.
    setCellNumber(sheet, 0, 0, 4.5, CellStyle());
    setCellNumber(sheet, 1, 0, 0.1 + 0.2, CellStyle());   // held as given, shown with 15 digits
    setCellRecord(sheet, 2, 0, text(QStringLiteral("0001")));
    setCellRecord(sheet, 3, 0, text(QStringLiteral("12,5")));
    setCellRecord(sheet, 4, 0, text(QStringLiteral("12.5")));   // not a number under a comma locale
    setCellRecord(sheet, 5, 0, CellRecord{QStringLiteral("7"), textFormat});
    setCellNumber(sheet, 6, 0, 7, textFormat);
    setCellNumber(sheet, 7, 0, std::numeric_limits<double>::infinity(), CellStyle());
    setCellRecord(sheet, 8, 0, text(QStringLiteral("CAFE")));
    struct Expected {
        const char *shown;
        bool number;
    };
    const Expected expected[] = {{"4,5", true},  {"0,3", true},   {"0001", true},
                                 {"12,5", true}, {"12.5", false}, {"7", false},
                                 {"7", false},   {"INF", false},  {"CAFE", false}};
    for (int column = 0; column < 9; ++column) {
        const ShownCell shown = shownCellAt(sheet, column, 0);
        EXPECT_EQ(shown.text, QString::fromUtf8(expected[column].shown)) << column;
        EXPECT_EQ(shown.isNumber, expected[column].number) << column;
        EXPECT_EQ(cellRecordAt(sheet, column, 0).text, shown.text) << column;
    }
    EXPECT_EQ(shownCellAt(sheet, 6, 0).style, textFormat);
    // The cell was shown as 0,3 above, yet it still holds the sum unrounded.
    EXPECT_EQ(sheet.find(1, 0)->number(), 0.1 + 0.2);
    const ShownCell empty = shownCellAt(sheet, 9, 0);
    EXPECT_TRUE(empty.text.isEmpty());
    EXPECT_FALSE(empty.isNumber);

    // A number over a text and a text over a number replace the cell.
    setCellNumber(sheet, 8, 0, -2, CellStyle());
    setCellRecord(sheet, 0, 0, text(QStringLiteral("x")));
    EXPECT_EQ(shownCellAt(sheet, 8, 0).text, QStringLiteral("-2"));
    EXPECT_FALSE(shownCellAt(sheet, 0, 0).isNumber);
    // Both writes replaced a cell in columns 0 to 8, so there are still nine.
    EXPECT_EQ(sheet.cellCount(), 9);
    EXPECT_FALSE(testSupport::errorMessageOf([&] { setCellNumber(sheet, -1, 0, 1, CellStyle()); }).isEmpty());
}

// Rows share one store: rows filled in turns, past their reserved room and out of order,
// keep every cell in column order.
TEST(Workbook, RowsFilledInTurnsKeepTheirCellsInOrder)
{
    Workbook book;
    WorkbookSheet &sheet = appendSheet(book, QStringLiteral("S"));
    // Less room is reserved than is used, so the rows have to grow while cells are being added to
    // the others in turn.
    reserveCells(sheet, 3, 4);
    const int columnsPerRow = 40;
    for (int k = 0; k < columnsPerRow; ++k) {
        // 17 and 40 have no common factor, so the columns come as 0, 17, 34, 11 and so on without
        // a repeat until all 40 are used.
        const int column = (k * 17) % columnsPerRow;  // every column once, in a scrambled order
        for (int row = 0; row < 6; ++row)
            setCellNumber(sheet, column, row, row * 1000 + column, CellStyle());
    }
    // Replaces a number in the middle of a row. The count stays at 240, and the neighbours are
    // checked below for having kept their values.
    setCellRecord(sheet, 5, 2, text(QStringLiteral("over")));
    EXPECT_EQ(sheet.cellCount(), 6 * columnsPerRow);
    for (int row = 0; row < 6; ++row) {
        const SheetRow cells = sheet.row(row);
        // Stops the test on a wrong size, since the loop below indexes the row up to the full
        // number of columns.
        ASSERT_EQ(int(cells.size()), columnsPerRow) << row;
        for (int column = 0; column < columnsPerRow; ++column) {
            EXPECT_EQ(cells[column].column(), column);
            if (row == 2 && column == 5)
                EXPECT_EQ(sheet.text(cells[column]), QStringLiteral("over"));
            else
                EXPECT_EQ(cells[column].number(), row * 1000 + column) << row << "," << column;
        }
    }
}
