#pragma once
// A sheet's table with its first rows and columns frozen, as in a spreadsheet
// program: three views over the same model lie on top of the main one (the
// corner, the header rows, the leading columns) and follow its scrolling, so
// the rest of the sheet passes under them.
#include <QTableView>

namespace zolen {

class WorkbookTableModel;

class SheetTableView : public QTableView {
    Q_OBJECT
public:
    explicit SheetTableView(WorkbookTableModel *model, QWidget *parent = nullptr);

    int frozenRows() const { return rows; }
    int frozenColumns() const { return columns; }
    // The overlay showing the frozen rows (the header rows) and the one showing the frozen columns.
    QTableView *rowPane() const { return top; }
    QTableView *columnPane() const { return left; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void updateGeometries() override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    QTableView *newPane(bool horizontalHeader);
    void fitColumns(WorkbookTableModel *model);
    void placePanes();
    // The room the frozen columns and rows take, in pixels.
    int frozenWidth() const;
    int frozenHeight() const;

    int rows = 0;
    int columns = 0;
    QTableView *top = nullptr;
    QTableView *left = nullptr;
    QTableView *corner = nullptr;
};

} // namespace zolen
