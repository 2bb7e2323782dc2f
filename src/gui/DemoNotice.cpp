/*
 * Shows the demonstration text on a background of its own and turns a double-click with both
 * modifier keys into a request for the generator.
 */
#include "DemoNotice.h"

#include "import/DemoMode.h"

#include <QMouseEvent>

namespace zolen {

DemoNotice::DemoNotice(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("demoNotice"));
    setProperty("tag", 99);
    setTextFormat(Qt::PlainText);
    setText(demoNoticeText());
    setContentsMargins(8, 4, 8, 4); // the text clear of the window's edge
    // A child label does not paint its Window colour by itself; without this the palette below
    // would not show.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(192, 220, 192)); // money green
    setPalette(colours);
    if (!demoMode())
        hide();
}

void DemoNotice::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Masking lets further keys through: Ctrl, Shift and Alt together still count.
    const Qt::KeyboardModifiers both = Qt::ControlModifier | Qt::ShiftModifier;
    if (demoMode() && (event->modifiers() & both) == both)
        emit generatorRequested();
    QLabel::mouseDoubleClickEvent(event);
}

} // namespace zolen
