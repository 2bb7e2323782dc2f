#pragma once
// The workbook as a spreadsheet program shows it: one table per sheet, the
// sheet captions as tabs.
#include <QTabWidget>

namespace zolen {

class SheetTableView;
class Workbook;

class WorkbookView : public QTabWidget {
    Q_OBJECT
public:
    explicit WorkbookView(QWidget *parent = nullptr);
    // One tab per sheet of the book, which must stay unchanged until clear().
    // A sheet's table is made when its tab is first shown: made all at once,
    // the tables of a big month kept the window busy when its build ended.
    void showWorkbook(const Workbook &book);
    // Drops the tables (before the book they show changes).
    void clear();
    // The shown sheet's table; null when no book is shown.
    SheetTableView *currentTable() const;

private:
    void makeTable(int index);

    const Workbook *shownBook = nullptr;
};

} // namespace zolen
