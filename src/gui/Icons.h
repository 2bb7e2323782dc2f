#pragma once
// The program's own pictures, drawn as SVG: an icon per tab, the save action's
// icon and the about page's picture.
#include <QIcon>
#include <QPixmap>

namespace zolen {

enum class IconName { Files, Workbook, Journals, Options, About, Quit, Save };

// The icon at the two sizes of the image lists (16 and 32 pixels) and their double.
QIcon zolenIcon(IconName name);
QPixmap aboutPicture(int size);

} // namespace zolen
