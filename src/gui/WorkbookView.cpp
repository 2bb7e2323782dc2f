#include "WorkbookView.h"

#include "SheetTableView.h"
#include "WorkbookTableModel.h"

#include "xls/Workbook.h"

#include <QVBoxLayout>

namespace zolen {

WorkbookView::WorkbookView(QWidget *parent) : QTabWidget(parent)
{
    setTabPosition(QTabWidget::South);
    setDocumentMode(true);
    connect(this, &QTabWidget::currentChanged, this, &WorkbookView::makeTable);
}

void WorkbookView::showWorkbook(const Workbook &book)
{
    clear();
    shownBook = &book;
    for (int i = 0; i < sheetCountOf(book); ++i) {
        auto *place = new QWidget;
        (new QVBoxLayout(place))->setContentsMargins(0, 0, 0, 0);
        addTab(place, captionOf(sheetAt(book, i)));
    }
    makeTable(currentIndex());
}

void WorkbookView::clear()
{
    shownBook = nullptr;
    while (count() > 0) {
        QWidget *place = widget(0);
        removeTab(0);
        delete place;
    }
}

SheetTableView *WorkbookView::currentTable() const
{
    return currentWidget() ? currentWidget()->findChild<SheetTableView *>() : nullptr;
}

void WorkbookView::makeTable(int index)
{
    // Tabs past the sheets (the chart) hold no table.
    if (!shownBook || index < 0 || index >= sheetCountOf(*shownBook))
        return;
    QWidget *place = widget(index);
    if (place->findChild<SheetTableView *>())
        return;
    // Made inside the view, so that its widths and heights are measured in the window's font.
    auto *table = new SheetTableView(new WorkbookTableModel(sheetAt(*shownBook, index)), place);
    table->model()->setParent(table);
    place->layout()->addWidget(table);
    place->setFocusProxy(table);
    // Laid out and shown at once: the tab is already on screen when it is chosen.
    place->layout()->activate();
    table->show();
}

} // namespace zolen
