#include "WorkbookView.h"

#include "SheetTableView.h"
#include "WorkbookTableModel.h"
#include "xls/Workbook.h"

namespace zolen {

WorkbookView::WorkbookView(QWidget *parent) : QTabWidget(parent)
{
    setTabPosition(QTabWidget::South);
    setDocumentMode(true);
}

void WorkbookView::showWorkbook(const Workbook &book)
{
    clear();
    for (int i = 0; i < sheetCountOf(book); ++i) {
        const WorkbookSheet &sheet = sheetAt(book, i);
        // Made inside the view, so that its widths and heights are measured in the window's font.
        auto *table = new SheetTableView(new WorkbookTableModel(sheet), this);
        table->model()->setParent(table);
        addTab(table, captionOf(sheet));
    }
}

void WorkbookView::clear()
{
    while (count() > 0) {
        QWidget *table = widget(0);
        removeTab(0);
        delete table;
    }
}

} // namespace zolen
