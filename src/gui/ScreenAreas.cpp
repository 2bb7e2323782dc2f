/*
 * Lists the areas windows may take and fits a frame into the one it overlaps most. A non-empty
 * list given to setScreenAreas replaces the real screens until an empty one is set.
 */
#include "ScreenAreas.h"

#include <QGuiApplication>
#include <QScreen>

namespace zolen {

namespace {

QList<QRect> fixedAreas;

qint64 overlap(const QRect &a, const QRect &b)
{
    const QRect common = a.intersected(b);
    return qint64(common.width()) * common.height();
}

} // namespace

QList<QRect> availableScreenAreas()
{
    if (!fixedAreas.isEmpty())
        return fixedAreas;
    QList<QRect> areas;
    QScreen *primary = QGuiApplication::primaryScreen();
    if (primary)
        areas << primary->availableGeometry();
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen != primary)
            areas << screen->availableGeometry();
    }
    return areas;
}

void setScreenAreas(const QList<QRect> &areas)
{
    fixedAreas = areas;
}

QRect fitIntoScreenArea(const QRect &frame, const QList<QRect> &areas)
{
    if (areas.isEmpty())
        return frame;
    QRect area = areas.constFirst();
    for (const QRect &candidate : areas) {
        // Strictly greater, so the earlier area wins a tie.
        if (overlap(frame, candidate) > overlap(frame, area))
            area = candidate;
    }
    const QSize size = frame.size().boundedTo(area.size());
    // The size is bounded first, so the upper limit cannot fall below the lower. In an area from 0
    // to 1919, an 800-wide frame at 1500 moves to 1120.
    const QPoint corner(qBound(area.left(), frame.left(), area.right() + 1 - size.width()),
                        qBound(area.top(), frame.top(), area.bottom() + 1 - size.height()));
    return QRect(corner, size);
}

} // namespace zolen
