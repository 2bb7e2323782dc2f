#include "SheetTableView.h"

#include "WorkbookTableModel.h"

#include <QHeaderView>
#include <QScrollBar>

namespace zolen {

SheetTableView::SheetTableView(WorkbookTableModel *model, QWidget *parent) : QTableView(parent)
{
    setModel(model);
    rows = model->frozenRowCount();
    columns = model->frozenColumnCount();
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    setEditTriggers(NoEditTriggers);
    // Fixed row heights: the view never measures the rows of a long sheet.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    fitColumns(model);

    top = newPane(false);
    left = newPane(true);
    corner = newPane(false);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, top->horizontalScrollBar(), &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, left->verticalScrollBar(), &QScrollBar::setValue);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        for (QTableView *pane : {top, left, corner})
            pane->setColumnWidth(column, size);
        placePanes();
    });
    top->raise();
    left->raise();
    corner->raise();
    placePanes();
}

// Overlays share the model, the selection and the sizes of the main view.
QTableView *SheetTableView::newPane(bool horizontalHeader)
{
    auto *pane = new QTableView(this);
    pane->setModel(model());
    pane->setSelectionModel(selectionModel());
    pane->setFocusPolicy(Qt::NoFocus);
    pane->setEditTriggers(NoEditTriggers);
    pane->verticalHeader()->hide();
    pane->horizontalHeader()->setVisible(horizontalHeader);
    pane->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    pane->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    pane->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    pane->setHorizontalScrollMode(ScrollPerPixel);
    pane->setVerticalScrollMode(ScrollPerPixel);
    pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane->setFrameStyle(QFrame::NoFrame);
    // A palette, not a style sheet: a style sheet would keep the pane from taking the view's font.
    QPalette shade = pane->palette();
    shade.setColor(QPalette::Base, shade.color(QPalette::AlternateBase));
    pane->setPalette(shade);
    for (int column = 0; column < model()->columnCount(); ++column)
        pane->setColumnWidth(column, columnWidth(column));
    return pane;
}

// The designation column as wide as its longest text (up to about 40
// characters); the others fitted to their day captions and figures.
void SheetTableView::fitColumns(WorkbookTableModel *model)
{
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    const int padding = 2 * digit;
    const int dayWidth = fontMetrics().horizontalAdvance(QStringLiteral("00-00-00")) + padding;
    const std::vector<int> characters = model->fittedCharacters();
    for (int column = 0; column < model->columnCount(); ++column) {
        const int textWidth = digit * characters[column] + padding;
        setColumnWidth(column, column < columns ? textWidth : qMax(textWidth, dayWidth));
    }
}

void SheetTableView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    placePanes();
}

void SheetTableView::updateGeometries()
{
    QTableView::updateGeometries();
    placePanes();
}

int SheetTableView::frozenWidth() const
{
    int width = 0;
    for (int column = 0; column < columns; ++column)
        width += columnWidth(column);
    return width;
}

int SheetTableView::frozenHeight() const
{
    int height = 0;
    for (int row = 0; row < rows; ++row)
        height += rowHeight(row);
    return height;
}

void SheetTableView::placePanes()
{
    if (!top)
        return;
    const int frozenWidth = this->frozenWidth();
    const int frozenHeight = this->frozenHeight();
    const int x = frameWidth() + verticalHeader()->width();
    const int headerHeight = horizontalHeader()->height();
    const int y = frameWidth() + headerHeight;
    top->setGeometry(x, y, viewport()->width(), frozenHeight);
    left->setGeometry(x, frameWidth(), frozenWidth, viewport()->height() + headerHeight);
    left->horizontalHeader()->setFixedHeight(headerHeight);
    corner->setGeometry(x, y, frozenWidth, frozenHeight);
    top->setVisible(rows > 0);
    left->setVisible(columns > 0);
    corner->setVisible(rows > 0 && columns > 0);
    top->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    left->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

// Moving the cursor into a cell hidden under a frozen pane scrolls it out.
QModelIndex SheetTableView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = QTableView::moveCursor(action, modifiers);
    if (!current.isValid())
        return current;
    const int frozenWidth = this->frozenWidth();
    const int frozenHeight = this->frozenHeight();
    if (current.column() >= columns && columnViewportPosition(current.column()) < frozenWidth)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + columnViewportPosition(current.column())
                                        - frozenWidth);
    if (current.row() >= rows && rowViewportPosition(current.row()) < frozenHeight)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + rowViewportPosition(current.row())
                                      - frozenHeight);
    return current;
}

} // namespace zolen
