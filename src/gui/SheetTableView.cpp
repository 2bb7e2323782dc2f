#include "SheetTableView.h"

#include "WorkbookTableModel.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace zolen {

// One frozen pane over the sheet. It shares the sheet's selection, so a cell
// chosen in it is the sheet's current cell, but it never scrolls by itself:
// automatic scrolling is off, scrollTo does nothing, the wheel goes to the
// sheet, and whatever moves its scroll bars is put back by pin().
class FrozenPane : public QTableView {
public:
    FrozenPane(SheetTableView *sheet, Qt::Orientations follows, Qt::Orientations headers);

    // Along the directions it follows, the pane scrolls as the sheet does; along the others it stays at the start.
    void pin();
    void scrollTo(const QModelIndex &, ScrollHint) override {}

protected:
    void wheelEvent(QWheelEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    SheetTableView *sheet;
    Qt::Orientations follows;
};

FrozenPane::FrozenPane(SheetTableView *sheet, Qt::Orientations follows, Qt::Orientations headers)
    : QTableView(sheet), sheet(sheet), follows(follows)
{
    setModel(sheet->model());
    setSelectionModel(sheet->selectionModel());
    setFocusPolicy(Qt::NoFocus);
    setAutoScroll(false);
    setEditTriggers(NoEditTriggers);
    setFrameStyle(QFrame::NoFrame);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->setVisible(headers.testFlag(Qt::Horizontal));
    verticalHeader()->setVisible(headers.testFlag(Qt::Vertical));
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(sheet->verticalHeader()->defaultSectionSize());
    for (int column = 0; column < model()->columnCount(); ++column)
        setColumnWidth(column, sheet->columnWidth(column));
    // A palette, not a style sheet: a style sheet would keep the pane from taking the view's font.
    QPalette shade = palette();
    shade.setColor(QPalette::Base, shade.color(QPalette::AlternateBase));
    setPalette(shade);
    for (QScrollBar *bar : {horizontalScrollBar(), verticalScrollBar()}) {
        connect(bar, &QScrollBar::valueChanged, this, &FrozenPane::pin);
        connect(bar, &QScrollBar::rangeChanged, this, &FrozenPane::pin);
    }
}

void FrozenPane::pin()
{
    horizontalScrollBar()->setValue(follows.testFlag(Qt::Horizontal) ? sheet->horizontalScrollBar()->value() : 0);
    verticalScrollBar()->setValue(follows.testFlag(Qt::Vertical) ? sheet->verticalScrollBar()->value() : 0);
}

void FrozenPane::wheelEvent(QWheelEvent *event)
{
    QCoreApplication::sendEvent(sheet->viewport(), event);
}

// A drag selects only what the pane shows: beyond its edge the sheet shows other cells.
void FrozenPane::mouseMoveEvent(QMouseEvent *event)
{
    const QRect shown = viewport()->rect();
    const QPointF inside(qBound<qreal>(shown.left(), event->position().x(), shown.right()),
                         qBound<qreal>(shown.top(), event->position().y(), shown.bottom()));
    QMouseEvent kept(event->type(), inside, event->globalPosition(), event->button(), event->buttons(),
                     event->modifiers(), event->pointingDevice());
    QTableView::mouseMoveEvent(&kept);
    event->setAccepted(kept.isAccepted());
}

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

    // Made in this order, the corner lies on top of the two others.
    top = new FrozenPane(this, Qt::Horizontal, Qt::Vertical);
    left = new FrozenPane(this, Qt::Vertical, Qt::Horizontal);
    corner = new FrozenPane(this, {}, Qt::Horizontal | Qt::Vertical);
    // A column resized in any header, the sheet's or a pane's, takes the same width everywhere.
    for (QTableView *view : {static_cast<QTableView *>(this), static_cast<QTableView *>(left),
                             static_cast<QTableView *>(corner)})
        connect(view->horizontalHeader(), &QHeaderView::sectionResized, this,
                [this](int column, int, int width) { copyColumnWidth(column, width); });
    placePanes();
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &SheetTableView::keepWholeRows);
}

QTableView *SheetTableView::rowPane() const
{
    return top;
}

QTableView *SheetTableView::columnPane() const
{
    return left;
}

QTableView *SheetTableView::cornerPane() const
{
    return corner;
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

void SheetTableView::copyColumnWidth(int column, int width)
{
    setColumnWidth(column, width);
    for (FrozenPane *pane : {top, left, corner})
        pane->setColumnWidth(column, width);
    placePanes();
}

void SheetTableView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    placePanes();
}

void SheetTableView::updateGeometries()
{
    QTableView::updateGeometries();
    // Room below the last row for the scroll position to end on a whole row too.
    const int rowHeight = verticalHeader()->defaultSectionSize();
    QScrollBar *down = verticalScrollBar();
    down->setMaximum((down->maximum() + rowHeight - 1) / rowHeight * rowHeight);
    placePanes();
}

// The sheet scrolls by whole rows, as a spreadsheet does: scrolled by part of one,
// the row along the frozen rows' edge would be half hidden under them. Going down
// the position rounds up, going up it rounds down, so the row moved to stays whole.
void SheetTableView::keepWholeRows(int offset)
{
    const int rowHeight = verticalHeader()->defaultSectionSize();
    if (offset % rowHeight != 0) {
        const int below = offset / rowHeight * rowHeight;
        offset = offset > shownOffset ? qMin(below + rowHeight, verticalScrollBar()->maximum()) : below;
    }
    shownOffset = offset;
    verticalScrollBar()->setValue(offset);
}

void SheetTableView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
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

// The panes cover the row numbers and column letters of what they show, and end
// where the data ends: past the last row or column lies the sheet's empty ground.
void SheetTableView::placePanes()
{
    if (!corner)
        return;
    const QRect area = viewport()->geometry();
    const int numbersWidth = verticalHeader()->width();
    const int lettersHeight = horizontalHeader()->height();
    const int shownWidth = qMin(frozenWidth(), area.width());
    const int shownHeight = qMin(frozenHeight(), area.height());
    const int dataWidth = qBound(0, horizontalHeader()->length() - horizontalOffset(), area.width());
    const int dataHeight = qBound(0, verticalHeader()->length() - verticalOffset(), area.height());
    top->setGeometry(area.left() - numbersWidth, area.top(), numbersWidth + dataWidth, shownHeight);
    left->setGeometry(area.left(), area.top() - lettersHeight, shownWidth, lettersHeight + dataHeight);
    corner->setGeometry(area.left() - numbersWidth, area.top() - lettersHeight, numbersWidth + shownWidth,
                        lettersHeight + shownHeight);
    for (FrozenPane *pane : {top, left, corner}) {
        pane->verticalHeader()->setFixedWidth(numbersWidth);
        pane->horizontalHeader()->setFixedHeight(lettersHeight);
        pane->pin();
    }
    top->setVisible(rows > 0);
    left->setVisible(columns > 0);
    corner->setVisible(rows > 0 && columns > 0);
}

void SheetTableView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid())
        return;
    QScrollBar *across = horizontalScrollBar();
    QScrollBar *down = verticalScrollBar();
    const int acrossBefore = across->value();
    const int downBefore = down->value();
    QTableView::scrollTo(index, hint);
    if (index.column() < columns)
        across->setValue(acrossBefore);
    else if (const int hidden = frozenWidth() - columnViewportPosition(index.column()); hidden > 0)
        across->setValue(across->value() - hidden);
    if (index.row() < rows)
        down->setValue(downBefore);
    else if (const int hidden = frozenHeight() - rowViewportPosition(index.row()); hidden > 0)
        down->setValue(down->value() - hidden);
}

// Coming back from the scrolled part to a frozen row or column, or Ctrl+Home,
// brings the scrolled part back to its start, as in a spreadsheet program.
QModelIndex SheetTableView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex from = currentIndex();
    const QModelIndex to = QTableView::moveCursor(action, modifiers);
    if (!to.isValid())
        return to;
    const bool toStart = action == MoveHome && modifiers.testFlag(Qt::ControlModifier);
    if (to.column() < columns && (toStart || from.column() >= columns))
        horizontalScrollBar()->setValue(0);
    if (to.row() < rows && (toStart || from.row() >= rows))
        verticalScrollBar()->setValue(0);
    return to;
}

} // namespace zolen
