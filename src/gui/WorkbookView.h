#pragma once
// The workbook as a spreadsheet program shows it: one table per sheet, the
// sheet captions as tabs.
#include <QTabWidget>

namespace zolen {

class Workbook;

class WorkbookView : public QTabWidget {
    Q_OBJECT
public:
    explicit WorkbookView(QWidget *parent = nullptr);
    // One tab per sheet of the book, which must stay unchanged until clear().
    void showWorkbook(const Workbook &book);
    // Drops the tables (before the book they show changes).
    void clear();
};

} // namespace zolen
