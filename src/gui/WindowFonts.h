#pragma once
// The fonts the windows are designed with, which Linux rarely has: the family is
// asked for first and a sans-serif font stands in for it.
#include <QFont>

namespace zolen {

QFont namedFont(const QString &family, int pointSize);
QFont namedPixelFont(const QString &family, int pixelSize);

} // namespace zolen
