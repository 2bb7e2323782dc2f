// The grid's frozen panes, driven as a user drives them: whatever moves, what
// the screen shows at each corner of each pane, in the row numbers and in the
// column letters is the right cell or label.
#include "gui/SheetTableView.h"

#include "WindowTestSupport.h"

#include "gui/WorkbookView.h"
#include "xls/Workbook.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QWheelEvent>

#include <functional>
#include <gtest/gtest.h>

using namespace zolen;

namespace {

constexpr int longRows = 200;
constexpr int longColumns = 40;
constexpr int frozenRows = 4;
constexpr int frozenColumns = 2;

void fillSheet(WorkbookSheet &sheet, int rows, int columns)
{
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            setCellRecord(sheet, column, row, {QStringLiteral("R%1C%2").arg(row).arg(column), {}});
    sheet.freeze(frozenColumns, frozenRows);
}

// What the screen shows at a point of the table: a cell's text, a row number,
// a column letter, or which kind of widget shows no cell there.
QString seenAt(const SheetTableView *view, QPoint at)
{
    for (const QWidget *shown = view->childAt(at); shown; shown = shown == view ? nullptr : shown->parentWidget()) {
        if (const auto *header = qobject_cast<const QHeaderView *>(shown)) {
            const QPoint local = header->viewport()->mapFrom(view, at);
            const int section = header->logicalIndexAt(header->orientation() == Qt::Horizontal ? local.x() : local.y());
            return section < 0 ? QString() : header->model()->headerData(section, header->orientation()).toString();
        }
        if (const auto *table = qobject_cast<const QTableView *>(shown)) {
            const QModelIndex index = table->indexAt(table->viewport()->mapFrom(view, at));
            if (index.isValid())
                return index.data().toString();
            return table == view ? QStringLiteral("(empty)") : QStringLiteral("(empty pane)");
        }
    }
    return QStringLiteral("(nothing)");
}

// Where a frozen section lies when nothing is scrolled, or where the table has scrolled any other.
int shownSection(const QHeaderView *header, int frozen, int position)
{
    int start = 0;
    for (int section = 0; section < frozen; ++section) {
        start += header->sectionSize(section);
        if (position < start)
            return section;
    }
    return header->logicalIndexAt(position);
}

int frozenLength(const QHeaderView *header, int frozen)
{
    int length = 0;
    for (int section = 0; section < frozen; ++section)
        length += header->sectionSize(section);
    return length;
}

// What a user must see there: the first rows and columns in the frozen bands,
// the table's own scrolled cells elsewhere, and labels that match both.
QString expectedAt(const SheetTableView *view, QPoint at)
{
    const QRect area = view->viewport()->geometry();
    const int row = shownSection(view->verticalHeader(), view->frozenRows(), at.y() - area.top());
    const int column = shownSection(view->horizontalHeader(), view->frozenColumns(), at.x() - area.left());
    const QAbstractItemModel *model = view->model();
    if (at.x() < area.left())
        return row < 0 ? QString() : model->headerData(row, Qt::Vertical).toString();
    if (at.y() < area.top())
        return column < 0 ? QString() : model->headerData(column, Qt::Horizontal).toString();
    if (row < 0 || column < 0)
        return QStringLiteral("(empty)");
    return model->index(row, column).data().toString();
}

// Every corner of the corner, of the frozen bands and of the rest, and the labels
// beside them: the places that show something else than they should, one a line.
std::string wrongPlaces(const SheetTableView *view)
{
    const QRect area = view->viewport()->geometry();
    const int frozenWidth = frozenLength(view->horizontalHeader(), view->frozenColumns());
    const int frozenHeight = frozenLength(view->verticalHeader(), view->frozenRows());
    const QList<int> xs{area.left() + 1, area.left() + frozenWidth - 2, area.left() + frozenWidth + 1, area.right() - 1};
    const QList<int> ys{area.top() + 1, area.top() + frozenHeight - 2, area.top() + frozenHeight + 1, area.bottom() - 1};
    QList<QPoint> points;
    for (int x : xs) {
        points << QPoint(x, area.top() - view->horizontalHeader()->height() / 2);
        for (int y : ys)
            points << QPoint(x, y);
    }
    for (int y : ys)
        points << QPoint(area.left() - view->verticalHeader()->width() / 2, y);
    QStringList wrong;
    for (QPoint point : points) {
        const QString seen = seenAt(view, point);
        const QString expected = expectedAt(view, point);
        if (seen != expected)
            wrong << QStringLiteral("(%1,%2) shows %3 instead of %4").arg(point.x()).arg(point.y()).arg(seen, expected);
    }
    // Along the frozen rows' edge a whole row starts, never one half hidden under them.
    const int edgeRow = view->rowAt(frozenHeight);
    if (edgeRow >= 0 && view->rowViewportPosition(edgeRow) != frozenHeight)
        wrong << QStringLiteral("row %1 lies partly under the frozen rows").arg(edgeRow + 1);
    return wrong.join(u'\n').toStdString();
}

// What the screen shows where the current cell is; it must be that cell, on screen, not hidden under a pane.
std::string currentSeen(const SheetTableView *view)
{
    const QModelIndex current = view->currentIndex();
    const QHeaderView *rows = view->verticalHeader();
    const QHeaderView *columns = view->horizontalHeader();
    const int x = current.column() < view->frozenColumns() ? columns->sectionPosition(current.column())
                                                           : view->columnViewportPosition(current.column());
    const int y = current.row() < view->frozenRows() ? rows->sectionPosition(current.row())
                                                     : view->rowViewportPosition(current.row());
    const QPoint centre(x + columns->sectionSize(current.column()) / 2, y + rows->sectionSize(current.row()) / 2);
    if (!view->viewport()->rect().contains(centre))
        return "(off screen)";
    return seenAt(view, view->viewport()->geometry().topLeft() + centre).toStdString();
}

void wheel(QWidget *target, QPoint at, QPoint angle)
{
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(target, &event);
}

void drag(QWidget *target, QPoint from, QPoint to)
{
    QTest::mousePress(target, Qt::LeftButton, {}, from);
    QTest::mouseMove(target, (from + to) / 2);
    QTest::mouseMove(target, to);
    QTest::qWait(300); // time for any automatic scrolling to show itself
    QTest::mouseRelease(target, Qt::LeftButton, {}, to);
}

class SheetTableViewTest : public ::testing::Test {
protected:
    // Made once and never destroyed: the pointing device of the events sent must outlive it.
    bool app = (windowTest::ensureApplication(), true);
    Workbook book;
    WorkbookView sheets;

    void SetUp() override
    {
        fillSheet(appendSheet(book, QStringLiteral("LONG")), longRows, longColumns);
        fillSheet(appendSheet(book, QStringLiteral("SHORT")), 12, 8);
        sheets.showWorkbook(book);
        sheets.resize(640, 420);
        sheets.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheets));
    }
    SheetTableView *view() const { return sheets.currentTable(); }
    QScrollBar *across() const { return view()->horizontalScrollBar(); }
    QScrollBar *down() const { return view()->verticalScrollBar(); }
    QPoint inArea(int x, int y) const { return view()->viewport()->geometry().topLeft() + QPoint(x, y); }
    int frozenWidth() const { return frozenLength(view()->horizontalHeader(), frozenColumns); }
    int frozenHeight() const { return frozenLength(view()->verticalHeader(), frozenRows); }
};

TEST_F(SheetTableViewTest, KeyboardKeepsTheFirstRowsAndColumnsInThePanes)
{
    ASSERT_NE(view(), nullptr);
    // A height of no whole number of rows: scrolled to the end, the sheet would show part of one.
    const int rowHeight = view()->verticalHeader()->defaultSectionSize();
    sheets.resize(sheets.width(), sheets.height() + rowHeight / 2 - view()->viewport()->height() % rowHeight);
    QCoreApplication::processEvents();
    ASSERT_NE(view()->viewport()->height() % rowHeight, 0);
    EXPECT_EQ(view()->frozenRows(), frozenRows);
    EXPECT_EQ(view()->frozenColumns(), frozenColumns);
    EXPECT_EQ(wrongPlaces(view()), "") << "at start";
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, {frozenWidth() + 5, frozenHeight() + 5});
    ASSERT_EQ(view()->currentIndex(), view()->model()->index(frozenRows, frozenColumns));
    const struct {
        const char *keys;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int times;
        int row, column; // the current cell afterwards, -1 when it does not matter
    } steps[] = {
        {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, 1, longRows - 1, longColumns - 1},
        {"Home", Qt::Key_Home, {}, 1, longRows - 1, 0},
        {"End", Qt::Key_End, {}, 1, longRows - 1, longColumns - 1},
        {"Page Up", Qt::Key_PageUp, {}, 3, -1, longColumns - 1},
        {"Left", Qt::Key_Left, {}, 30, -1, longColumns - 31},
        {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, 1, 0, 0},
        {"Down", Qt::Key_Down, {}, 40, 40, 0},
        {"Right", Qt::Key_Right, {}, 25, 40, 25},
        {"Page Down", Qt::Key_PageDown, {}, 2, -1, 25},
        {"Page Up", Qt::Key_PageUp, {}, 20, 0, 25},
        {"Down into the scrolled rows", Qt::Key_Down, {}, 5, 5, 25},
        {"Up into the frozen rows", Qt::Key_Up, {}, 3, 2, 25},
        {"Left into the frozen columns", Qt::Key_Left, {}, 24, 2, 1},
    };
    for (const auto &step : steps) {
        for (int i = 0; i < step.times; ++i)
            QTest::keyClick(view(), step.key, step.modifiers);
        const QModelIndex current = view()->currentIndex();
        if (step.row >= 0) {
            EXPECT_EQ(current.row(), step.row) << step.keys;
        }
        if (step.column >= 0) {
            EXPECT_EQ(current.column(), step.column) << step.keys;
        }
        EXPECT_EQ(currentSeen(view()), current.data().toString().toStdString()) << step.keys;
        EXPECT_EQ(wrongPlaces(view()), "") << step.keys;
    }
    // Back among the frozen cells from afar, the scrolled part starts again right after them.
    EXPECT_EQ(across()->value(), 0);
    EXPECT_EQ(down()->value(), 0);
}

TEST_F(SheetTableViewTest, WheelAndScrollBarsMoveTheSheetAndThePanesFollow)
{
    const struct {
        const char *what;
        std::function<void()> act;
        QScrollBar *moved;
    } steps[] = {
        {"wheel down on the cells", [&] { wheel(view()->viewport(), inArea(300, 300), {0, -360}); }, down()},
        {"wheel right on the cells", [&] { wheel(view()->viewport(), inArea(300, 300), {-360, 0}); }, across()},
        {"wheel on the frozen rows",
         [&] { wheel(view()->rowPane()->viewport(), {frozenWidth() + 20, 5}, {0, -240}); }, down()},
        {"wheel on the frozen columns",
         [&] { wheel(view()->columnPane()->viewport(), {5, frozenHeight() + 20}, {0, -240}); }, down()},
        {"wheel on the corner", [&] { wheel(view()->cornerPane()->viewport(), {5, 5}, {0, -240}); }, down()},
        {"click below the vertical scroll bar's handle",
         [&] {
             QTest::mouseClick(down(), Qt::LeftButton, {}, {down()->width() / 2, down()->height() - 20});
         },
         down()},
        {"click right of the horizontal scroll bar's handle",
         [&] {
             QTest::mouseClick(across(), Qt::LeftButton, {}, {across()->width() - 20, across()->height() / 2});
         },
         across()},
    };
    for (const auto &step : steps) {
        const int before = step.moved->value();
        step.act();
        EXPECT_GT(step.moved->value(), before) << step.what;
        EXPECT_EQ(wrongPlaces(view()), "") << step.what;
    }
}

TEST_F(SheetTableViewTest, ClickOrDragInAPaneScrollsNothing)
{
    wheel(view()->viewport(), inArea(300, 300), {-480, 0});
    wheel(view()->viewport(), inArea(300, 300), {0, -1200});
    const int acrossBefore = across()->value();
    const int downBefore = down()->value();
    ASSERT_GT(acrossBefore, 0);
    ASSERT_GT(downBefore, 0);
    QTableView *rowPane = view()->rowPane();
    QTableView *columnPane = view()->columnPane();
    const int paneBottom = columnPane->viewport()->height();
    // Cells wholly in view: choosing one that lies partly under a pane rightly brings it out.
    const int x = view()->columnViewportPosition(view()->columnAt(frozenWidth()) + 1) + 5;
    const int y = view()->rowViewportPosition(view()->rowAt(frozenHeight()) + 1) + 5;
    const struct {
        const char *what;
        std::function<void()> act;
        bool keepsScrolling; // false where the cell reached lies partly out of view and is brought in
    } steps[] = {
        {"click in the frozen rows",
         [&] { QTest::mouseClick(rowPane->viewport(), Qt::LeftButton, {}, {x, frozenHeight() - 5}); }, true},
        {"click in the frozen columns",
         [&] { QTest::mouseClick(columnPane->viewport(), Qt::LeftButton, {}, {5, y}); }, true},
        {"drag down out of the frozen rows",
         [&] { drag(rowPane->viewport(), {x, 5}, {x, frozenHeight() + 80}); }, true},
        {"drag down to the frozen columns' edge and beyond",
         [&] { drag(columnPane->viewport(), {5, y}, {5, paneBottom + 40}); }, false},
    };
    for (const auto &step : steps) {
        step.act();
        if (step.keepsScrolling) {
            EXPECT_EQ(across()->value(), acrossBefore) << step.what;
            EXPECT_EQ(down()->value(), downBefore) << step.what;
        }
        // The cell the pointer chose is one the screen shows.
        EXPECT_EQ(currentSeen(view()), view()->currentIndex().data().toString().toStdString()) << step.what;
        EXPECT_EQ(wrongPlaces(view()), "") << step.what;
    }
}

TEST_F(SheetTableViewTest, ColumnResizedInAnyHeaderMovesEveryPane)
{
    wheel(view()->viewport(), inArea(300, 300), {-240, 0});
    // A frozen column widened in the letters over the frozen cells, then a scrolled one in the sheet's own letters.
    QHeaderView *frozenLetters = view()->cornerPane()->horizontalHeader();
    const int frozenEdge = frozenLetters->sectionViewportPosition(1) + frozenLetters->sectionSize(1) - 1;
    const int widthBefore = view()->columnWidth(1);
    drag(frozenLetters->viewport(), {frozenEdge, 5}, {frozenEdge + 60, 5});
    EXPECT_EQ(view()->columnWidth(1), widthBefore + 60);
    EXPECT_EQ(view()->rowPane()->columnWidth(1), widthBefore + 60);
    EXPECT_EQ(wrongPlaces(view()), "") << "frozen column widened";

    QHeaderView *letters = view()->horizontalHeader();
    const int scrolled = letters->logicalIndexAt(frozenWidth() + 10);
    const int edge = letters->sectionViewportPosition(scrolled) + letters->sectionSize(scrolled) - 1;
    const int scrolledBefore = view()->columnWidth(scrolled);
    drag(letters->viewport(), {edge, 5}, {edge + 50, 5});
    EXPECT_EQ(view()->columnWidth(scrolled), scrolledBefore + 50);
    EXPECT_EQ(view()->rowPane()->columnWidth(scrolled), scrolledBefore + 50);
    EXPECT_EQ(wrongPlaces(view()), "") << "scrolled column widened";
}

// The other sheet shows its own first rows and columns, and where its few cells
// end the panes end too: no shaded band runs on below or beside the data.
TEST_F(SheetTableViewTest, SheetSwitchShowsEachSheetsOwnPanesEndingWithTheData)
{
    wheel(view()->viewport(), inArea(300, 300), {-240, -600});
    QTabBar *tabs = sheets.tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    ASSERT_EQ(sheets.currentIndex(), 1);
    EXPECT_EQ(wrongPlaces(view()), "") << "short sheet";

    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    ASSERT_EQ(sheets.currentIndex(), 0);
    EXPECT_GT(down()->value(), 0);
    EXPECT_EQ(wrongPlaces(view()), "") << "long sheet again";
}

} // namespace
