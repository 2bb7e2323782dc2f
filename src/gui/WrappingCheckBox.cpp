/*
 * Measures and paints a check box whose caption wraps to the width it is given. The size methods
 * and the painting share the same text flags and indicator width, so the height a layout reserves
 * fits the lines that are drawn. A change to one of these must reach both sides, or lines are cut
 * off.
 */
#include "WrappingCheckBox.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace zolen {

namespace {
constexpr int textFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
constexpr int narrowestWidth = 120;
} // namespace

WrappingCheckBox::WrappingCheckBox(const QString &text, QWidget *parent) : QCheckBox(text, parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int WrappingCheckBox::indicatorWidth() const
{
    return style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this)
           + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this);
}

QRect WrappingCheckBox::textRect(int width) const
{
    // At least one pixel, so a width smaller than the indicator still gives a valid rectangle. Its
    // great height leaves the width as the only limit on the wrapping.
    const int textWidth = qMax(1, width - indicatorWidth());
    return fontMetrics().boundingRect(QRect(0, 0, textWidth, 10000), textFlags, text());
}

int WrappingCheckBox::heightForWidth(int width) const
{
    const int indicator = style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this);
    // The box sets the height when the caption is lower, as with an empty text.
    return qMax(indicator, textRect(width).height()) + 2;
}

QSize WrappingCheckBox::sizeHint() const
{
    // Wide enough for the caption on one line, but not under 120 pixels; a layout may narrow it
    // down to minimumSizeHint, where the text wraps.
    const int width = qMax(narrowestWidth, indicatorWidth() + fontMetrics().horizontalAdvance(text()) + 2);
    return QSize(width, heightForWidth(width));
}

QSize WrappingCheckBox::minimumSizeHint() const
{
    return QSize(narrowestWidth, heightForWidth(narrowestWidth));
}

void WrappingCheckBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The box alone, then the caption wrapped beside it.
    const int indicatorHeight = style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this);
    option.rect = QRect(0, (height() - indicatorHeight) / 2,
                        style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this), indicatorHeight);
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, option);
    // Starts where textRect assumes the caption to start, so it wraps as it was measured.
    const QRect area(indicatorWidth(), 0, width() - indicatorWidth(), height());
    painter.drawItemText(area, textFlags, palette(), isEnabled(), text(), QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->itemTextRect(fontMetrics(), area, textFlags, isEnabled(), text());
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool WrappingCheckBox::hitButton(const QPoint &position) const
{
    // A click on any line of the caption toggles the box.
    return rect().contains(position);
}

} // namespace zolen
