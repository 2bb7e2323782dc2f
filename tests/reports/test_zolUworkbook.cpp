/*
 * Exercises the in-memory workbook through its free functions: sheets are appended and fetched by
 * index, cells are written and read by column then row, and announcements of the changed signal
 * are counted. Each test builds its own Workbook, so no state passes from one to the next.
 * Refusals are checked through errorMessageOf, which turns a raised error into its text.
 */
#include "reports/zolUworkbook.h"

#include "common/utiUStrings.h"

#include <functional>
#include "testSupport.h"
#include <gtest/gtest.h>

namespace {

CellRecord text(const QString &value) { return CellRecord{value, CellStyle()}; }

} // namespace

TEST(Workbook, SheetsAreAddedInOrderWithTheirCaptionsAndClearedTogether)
{
    Workbook book;
    BookAddSheet(book, QStringLiteral("FONCTIONS"));
    BookAddSheet(book, QStringLiteral("HORAIRE"));
    ASSERT_EQ(BookPageCount(book), 2);
    EXPECT_EQ(SheetCaption(BookSheet(book, 0)), QStringLiteral("FONCTIONS"));
    EXPECT_EQ(SheetCaption(BookSheet(book, BookPageCount(book) - 1)), QStringLiteral("HORAIRE"));
    BookClear(book);
    EXPECT_EQ(BookPageCount(book), 0);
}

TEST(Workbook, APageOutsideTheBookIsAnInvalidPageNumber)
{
    Workbook book;
    BookAddSheet(book, QStringLiteral("A"));
    // With one sheet the only valid index is 0, so -1 and 1 are the nearest misses on either side.
    for (int index : {-1, 1})
        EXPECT_EQ(testSupport::errorMessageOf([&] { BookSheet(book, index); }), QStringLiteral("Invalid page number")) << index;
    const Workbook &readOnly = book;
    EXPECT_EQ(testSupport::errorMessageOf([&] { BookSheet(readOnly, 5); }), QStringLiteral("Invalid page number"));
}

TEST(Workbook, CellsKeepTextAndStyleAndEmptyCellsGiveTheDefaultRecord)
{
    Workbook book;
    WorkbookSheet &sheet = BookAddSheet(book, QStringLiteral("S"));
    // Only columns 0 and 1 of rows 0 and 1 are reserved; the writes at row 3 below must still
    // succeed.
    ReserveCells(sheet, 2, 2);
    CellStyle bold;
    bold.bold = true;
    // Written out of order, beyond the reserved room, and one cell overwritten.
    SetCellRecord(sheet, 5, 3, CellRecord{QStringLiteral("titre"), bold});
    SetCellRecord(sheet, 1, 3, text(QStringLiteral("b")));
    SetCellRecord(sheet, 3, 3, text(QStringLiteral("c")));
    SetCellRecord(sheet, 1, 3, text(QStringLiteral("B")));
    SetCellRecord(sheet, 0, 0, text(QStringLiteral("A1")));

    EXPECT_EQ(CellRecordAt(sheet, 5, 3).text, QStringLiteral("titre"));
    EXPECT_TRUE(CellRecordAt(sheet, 5, 3).style.bold);
    EXPECT_EQ(CellRecordAt(sheet, 1, 3).text, QStringLiteral("B"));
    EXPECT_EQ(CellRecordAt(sheet, 0, 0).text, QStringLiteral("A1"));
    // The probes are a gap between filled columns 1 and 3, a row without cells between rows 0 and
    // 3, a place beyond both extents, and a negative column. Reading answers with a default record
    // where writing would raise an error.
    for (auto [column, row] : {std::pair{2, 3}, {0, 1}, {7, 90}, {-1, 0}}) {
        CellRecord empty = CellRecordAt(sheet, column, row);
        EXPECT_TRUE(empty.text.isEmpty()) << column << "," << row;
        EXPECT_EQ(empty.style, CellStyle());
    }
    // Extents are the highest used index plus one: row 3 gives 4 and column 5 gives 6. Five writes
    // leave four cells, because column 1 of row 3 was written twice.
    EXPECT_EQ(sheet.rowCount(), 4);
    EXPECT_EQ(sheet.columnCount(), 6);
    EXPECT_EQ(sheet.cellCount(), 4);
    QStringList row3;
    // The row was written in column order 5, 1, 3, 1, yet it is walked in ascending column order
    // with the overwritten text.
    for (const SheetCell &cell : sheet.row(3))
        row3 << QString::number(cell.column) + QLatin1Char('=') + sheet.text(cell).toString();
    EXPECT_EQ(row3, QStringList({QStringLiteral("1=B"), QStringLiteral("3=c"), QStringLiteral("5=titre")}));

    SheetClearAll(sheet);
    EXPECT_TRUE(CellRecordAt(sheet, 5, 3).text.isEmpty());
    EXPECT_EQ(sheet.rowCount(), 0);
    EXPECT_EQ(sheet.cellCount(), 0);
}

TEST(Workbook, APositionOutsideTheSheetIsRefused)
{
    Workbook book;
    WorkbookSheet &sheet = BookAddSheet(book, QStringLiteral("S"));
    // MaxColumns and MaxRows are counts, so each is itself the first index past the end.
    for (auto [column, row] : {std::pair{-1, 0}, {0, -1}, {WorkbookSheet::MaxColumns, 0}, {0, WorkbookSheet::MaxRows}})
        EXPECT_FALSE(testSupport::errorMessageOf([&] { SetCellRecord(sheet, column, row, text(QStringLiteral("x"))); }).isEmpty());
    EXPECT_EQ(sheet.cellCount(), 0);
}

TEST(Workbook, ChangesInsideAnUpdateAreAnnouncedOnceAtItsEnd)
{
    Workbook book;
    int announced = 0;
    QObject::connect(&book, &Workbook::changed, [&] { ++announced; });
    BookBeginUpdate(book);
    HistoryLock(book);
    WorkbookSheet &sheet = BookAddSheet(book, QStringLiteral("S"));
    // Updates nest: the inner end must stay silent although a sheet and ten cells have changed,
    // and the outer end announces all of it once.
    BookBeginUpdate(book);
    for (int row = 0; row < 10; ++row)
        SetCellRecord(sheet, 0, row, text(QString::number(row)));
    BookEndUpdate(book);
    EXPECT_EQ(announced, 0);
    HistoryUnlock(book);
    BookEndUpdate(book);
    EXPECT_EQ(announced, 1);
    // Outside an update every change is announced at once.
    SetCellRecord(sheet, 1, 0, text(QStringLiteral("x")));
    EXPECT_EQ(announced, 2);
    // An update without changes announces nothing.
    BookBeginUpdate(book);
    BookEndUpdate(book);
    EXPECT_EQ(announced, 2);
}
