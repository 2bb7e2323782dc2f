#pragma once
// The fonts the windows are designed with, which Linux rarely has: the family is
// asked for first and a sans-serif font stands in for it.
#include <QFont>

namespace zolen {

QFont namedFont(const QString &family, int pointSize);
QFont namedPixelFont(const QString &family, int pixelSize);
// The main window's font, which its message and question windows share: a
// smaller one there would read as another program's.
QFont mainWindowFont();

} // namespace zolen
