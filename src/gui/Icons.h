#pragma once
// The program's own pictures, drawn as SVG: an icon per tab, the save action's
// icon, the program's icon and the about page's picture.
#include <QIcon>
#include <QPixmap>

namespace zolen {

enum class IconName { Files, Workbook, Journals, Options, About, Quit, Save };

// The icon at the two sizes of the image lists (16 and 32 pixels) and their double.
QIcon zolenIcon(IconName name);
// The program's icon (a cash register) for its windows, and the about page's picture of it.
QIcon programIcon();
QPixmap aboutPicture(int size);

} // namespace zolen
