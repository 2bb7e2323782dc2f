#include "xls/Workbook.h"

#include "text/TextHelpers.h"

#include <functional>
#include "TestSupport.h"
#include <gtest/gtest.h>

using namespace zolen;

namespace {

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
    EXPECT_EQ(fittedColumnCharacters(sheet), std::vector<int>({4, widestColumnCharacters, 0, 0, 4}));
}

TEST(Workbook, APageOutsideTheBookIsAnInvalidPageNumber)
{
    Workbook book;
    appendSheet(book, QStringLiteral("A"));
    for (int index : {-1, 1})
        EXPECT_EQ(testSupport::errorMessageOf([&] { sheetAt(book, index); }), QStringLiteral("Invalid page number")) << index;
    const Workbook &readOnly = book;
    EXPECT_EQ(testSupport::errorMessageOf([&] { sheetAt(readOnly, 5); }), QStringLiteral("Invalid page number"));
}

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
    for (auto [column, row] : {std::pair{2, 3}, {0, 1}, {7, 90}, {-1, 0}}) {
        CellRecord empty = cellRecordAt(sheet, column, row);
        EXPECT_TRUE(empty.text.isEmpty()) << column << "," << row;
        EXPECT_EQ(empty.style, CellStyle());
    }
    EXPECT_EQ(sheet.rowCount(), 4);
    EXPECT_EQ(sheet.columnCount(), 6);
    EXPECT_EQ(sheet.cellCount(), 4);
    QStringList row3;
    for (const SheetCell &cell : sheet.row(3))
        row3 << QString::number(cell.column) + QLatin1Char('=') + sheet.text(cell).toString();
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
    for (auto [column, row] : {std::pair{-1, 0}, {0, -1}, {WorkbookSheet::maxColumns, 0}, {0, WorkbookSheet::maxRows}})
        EXPECT_FALSE(testSupport::errorMessageOf([&] { setCellRecord(sheet, column, row, text(QStringLiteral("x"))); }).isEmpty());
    EXPECT_EQ(sheet.cellCount(), 0);
}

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
    endBookUpdate(book);
    EXPECT_EQ(announced, 2);
}
