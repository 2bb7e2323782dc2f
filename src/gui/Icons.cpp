/*
 * Draws the program's pictures from SVG into square pixmaps. The icons chosen by name come from
 * the strings below by way of svgOf, the program's icon and the about picture from a resource
 * file; both ways meet in the render that takes a renderer. An icon gets several sizes, each drawn
 * from the vector form, so that QIcon need not enlarge a small picture. Pixmaps need the
 * application object, so none of these functions may be called before it exists.
 */
#include "Icons.h"

#include <QPainter>
#include <QSvgRenderer>

namespace zolen {

namespace {

// A memory card with an arrow into the computer.
const char filesSvg[] = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32">
<path d="M6 3h14l6 6v20H6z" fill="#2f6db5" stroke="#1b3f6b" stroke-width="1.2"/>
<path d="M10 3v6M13 3v6M16 3v6M19 3v6" stroke="#f2c230" stroke-width="2"/>
<rect x="9" y="13" width="14" height="13" rx="1.5" fill="#ffffff"/>
<path d="M16 15v7M12.5 18.5 16 22.5l3.5-4" fill="none" stroke="#1b7a32" stroke-width="2.4" stroke-linecap="round" stroke-linejoin="round"/>
</svg>)";

// A spreadsheet: a green title column over a grid.
const char workbookSvg[] = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32">
<rect x="3" y="4" width="26" height="24" rx="2" fill="#ffffff" stroke="#1d6b3a" stroke-width="1.5"/>
<rect x="3" y="4" width="26" height="6" rx="2" fill="#1f8a4c"/>
<path d="M3 16h26M3 22h26M12 10v18M20.5 10v18" stroke="#1d6b3a" stroke-width="1.2"/>
<path d="M5 13h5M14 19h5M23 25h4" stroke="#1f8a4c" stroke-width="2"/>
</svg>)";

// A till receipt with a torn edge.
const char journalsSvg[] = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32">
<path d="M7 3h18v24l-3-2-3 2-3-2-3 2-3-2-3 2z" fill="#fffaf0" stroke="#7a5a1e" stroke-width="1.4" stroke-linejoin="round"/>
<path d="M10 8h12M10 12h9M10 16h12M10 20h7" stroke="#7a5a1e" stroke-width="1.8" stroke-linecap="round"/>
</svg>)";

// Three sliders.
const char optionsSvg[] = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32">
<path d="M4 8h24M4 16h24M4 24h24" stroke="#4a5563" stroke-width="2.4" stroke-linecap="round"/>
<circle cx="11" cy="8" r="3.6" fill="#e8782a" stroke="#4a5563" stroke-width="1.4"/>
<circle cx="21" cy="16" r="3.6" fill="#e8782a" stroke="#4a5563" stroke-width="1.4"/>
<circle cx="14" cy="24" r="3.6" fill="#e8782a" stroke="#4a5563" stroke-width="1.4"/>
</svg>)";

// An "i" in a blue disc.
const char aboutSvg[] = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32">
<circle cx="16" cy="16" r="13" fill="#2f6db5" stroke="#1b3f6b" stroke-width="1.4"/>
<circle cx="16" cy="9.5" r="2.2" fill="#ffffff"/>
<path d="M16 14v10" stroke="#ffffff" stroke-width="3.6" stroke-linecap="round"/>
</svg>)";

// The power sign.
const char quitSvg[] = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32">
<circle cx="16" cy="16" r="13" fill="#c8372d" stroke="#7d1e18" stroke-width="1.4"/>
<path d="M11 10.5a8 8 0 1 0 10 0" fill="none" stroke="#ffffff" stroke-width="2.8" stroke-linecap="round"/>
<path d="M16 7v9" stroke="#ffffff" stroke-width="2.8" stroke-linecap="round"/>
</svg>)";

// A floppy disc over a green sheet.
const char saveSvg[] = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32">
<path d="M4 4h20l4 4v20H4z" fill="#1f8a4c" stroke="#145c33" stroke-width="1.4" stroke-linejoin="round"/>
<rect x="9" y="4" width="12" height="8" fill="#e9f3ec"/>
<rect x="17" y="5.5" width="2.5" height="5" fill="#145c33"/>
<rect x="8" y="16" width="16" height="10" rx="1" fill="#ffffff"/>
<path d="M11 19.5h10M11 22.5h7" stroke="#145c33" stroke-width="1.4"/>
</svg>)";

// The program's own icon, shipped as a file for the desktop too: a cash register.
const QString programSvg = QStringLiteral(":/org.zolen.Zolen.svg");

// The drawing is stretched to fill the square: a view box of 32 by 32 drawn at size 64 doubles all
// coordinates, and a stroke of 1.2 becomes 2.4 pixels wide. Qt does not keep proportions here by
// default, so a drawing should be square.
QPixmap render(QSvgRenderer &renderer, int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap's content is undefined; without this, the places the drawing leaves free would
    // show whatever was there.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return pixmap;
}

QPixmap render(const char *svg, int size)
{
    // The bytes are wrapped, not copied, which holds because the strings last as long as the
    // program. The text must end in a null character, as qstrlen finds its length by it.
    QSvgRenderer renderer(QByteArray::fromRawData(svg, qsizetype(qstrlen(svg))));
    return render(renderer, size);
}

const char *svgOf(IconName name)
{
    // Without a default branch, compilers can warn about a new icon name that has no case. The
    // return after the switch covers values outside the enumeration.
    switch (name) {
    case IconName::Files:
        return filesSvg;
    case IconName::Workbook:
        return workbookSvg;
    case IconName::Journals:
        return journalsSvg;
    case IconName::Options:
        return optionsSvg;
    case IconName::About:
        return aboutSvg;
    case IconName::Quit:
        return quitSvg;
    case IconName::Save:
        return saveSvg;
    }
    return aboutSvg;
}

} // namespace

QIcon zolenIcon(IconName name)
{
    QIcon icon;
    // Three sizes serve for four: 32 is both the larger list size and the double of 16, and 64 is
    // the double of 32.
    for (int size : {16, 32, 64})
        icon.addPixmap(render(svgOf(name), size));
    return icon;
}

QIcon programIcon()
{
    // One renderer serves the five sizes, so the file is read and parsed once.
    QSvgRenderer renderer(programSvg);
    QIcon icon;
    for (int size : {16, 32, 48, 64, 256})
        icon.addPixmap(render(renderer, size));
    return icon;
}

QPixmap aboutPicture(int size)
{
    // size is the side in pixels: the about page's 128 gives a pixmap of 128 by 128.
    QSvgRenderer renderer(programSvg);
    return render(renderer, size);
}

} // namespace zolen
