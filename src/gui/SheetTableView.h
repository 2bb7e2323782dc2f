#pragma once
// A sheet's table with its first rows and columns frozen, as in a spreadsheet
// program. Three panes over the same model lie on top of the main view: the
// corner, the frozen rows and the frozen columns, each with its own row numbers
// or column letters. The panes never scroll by themselves: each follows the
// main view along the one direction it may move in and stays at the start
// along the other, so they always show exactly the first rows and columns.
#include <QTableView>

namespace zolen {

class FrozenPane;
class WorkbookTableModel;

class SheetTableView : public QTableView {
    Q_OBJECT
public:
    explicit SheetTableView(WorkbookTableModel *model, QWidget *parent = nullptr);

    int frozenRows() const { return rows; }
    int frozenColumns() const { return columns; }
    // The pane showing the frozen rows, the one showing the frozen columns, and their corner.
    QTableView *rowPane() const;
    QTableView *columnPane() const;
    QTableView *cornerPane() const;

    // A frozen row or column is always in view: reaching it scrolls nothing along
    // its direction; any other cell is brought out from under the panes.
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    void fitColumns(WorkbookTableModel *model);
    void copyColumnWidth(int column, int width);
    void placePanes();
    void keepWholeRows(int offset);
    // The room the frozen columns and rows take, in pixels.
    int frozenWidth() const;
    int frozenHeight() const;

    int rows = 0;
    int columns = 0;
    int shownOffset = 0; // the vertical scroll position last kept
    FrozenPane *top = nullptr;
    FrozenPane *left = nullptr;
    FrozenPane *corner = nullptr;
};

} // namespace zolen
