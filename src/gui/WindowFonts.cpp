/*
 * Builds the windows' fonts by family name, sized in points or in pixels.
 */
#include "WindowFonts.h"

namespace zolen {

QFont namedFont(const QString &family, int pointSize)
{
    QFont font(family, pointSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// Unlike a point size, a pixel size does not follow the screen's dots per inch.
QFont namedPixelFont(const QString &family, int pixelSize)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont mainWindowFont()
{
    return namedPixelFont(QStringLiteral("Trebuchet MS"), 15);
}

} // namespace zolen
