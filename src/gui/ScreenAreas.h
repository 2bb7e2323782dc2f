#pragma once
// The screens as the window placement sees them: the areas a window may take
// (each screen without its panels and docks), and a frame fitted into one of them.
#include <QList>
#include <QRect>

namespace zolen {

// The available area of every screen, the primary screen's first.
QList<QRect> availableScreenAreas();
// Tests put fixed areas in the screens' place; an empty list brings the real screens back.
void setScreenAreas(const QList<QRect> &areas);
// The frame moved, and shrunk where it is larger, into the area that holds most of it,
// or into the first area when none holds any of it.
QRect fitIntoScreenArea(const QRect &frame, const QList<QRect> &areas);

} // namespace zolen
