// The workbook page building a month of the store and showing it offscreen;
// with "scroll", every sheet is then opened and scrolled from top to bottom and
// across, each step painted. Times go to standard error; bench/workbook-page.sh runs it.
#include "gui/PageMessages.h"
#include "gui/RunGuard.h"
#include "gui/SheetTableView.h"
#include "gui/WindowSettings.h"
#include "gui/WorkbookPage.h"
#include "gui/WorkbookView.h"
#include "text/ProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTextStream>

using namespace zolen;

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const bool scroll = arguments.size() == 4 && arguments.at(3) == QLatin1String("scroll");
    if (arguments.size() != 3 && !scroll) {
        QTextStream(stderr) << "usage: showWorkbookPage HOME MODEL [scroll]\n";
        return 2;
    }
    setProgramFolder(arguments.at(1));
    windowSettings().options = loadOptions();
    windowSettings().model = arguments.at(2).toInt();

    QObject mainWindow;
    QAction save(QStringLiteral("Sauver le fichier Excel"));
    zolen::WorkbookPage page(&mainWindow, &save);
    page.resize(1200, 800);
    page.show();
    page.start();

    QElapsedTimer timer;
    timer.start();
    zolen::postPageMessage(&page, zolen::PageMessage::BuildWorkbook, 0);
    QCoreApplication::sendPostedEvents(&page);
    // The build runs on the worker; the page shows the book when it ends.
    while (RunGuard::instance().isBusy())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    const qint64 built = timer.elapsed();

    auto *sheets = page.findChild<zolen::WorkbookView *>(QStringLiteral("ssBook"));
    qint64 cells = 0;
    int steps = 0;
    for (int i = 0; scroll && i < sheets->count(); ++i) {
        sheets->setCurrentIndex(i);
        zolen::SheetTableView *table = sheets->currentTable();
        cells += qint64(table->model()->rowCount()) * table->model()->columnCount();
        for (QScrollBar *bar : {table->verticalScrollBar(), table->horizontalScrollBar()}) {
            for (int step = 0; step <= 40; ++step, ++steps) {
                bar->setValue(int(qint64(bar->maximum()) * step / 40));
                table->repaint();
            }
            bar->setValue(0);
        }
    }
    const qint64 shown = timer.elapsed() - built;
    QTextStream(stderr) << "sheets " << sheets->count() << ", grid cells " << cells << "\n"
                        << "build and first show: " << built << " ms\n"
                        << "scrolling: " << steps << " painted steps in " << shown << " ms ("
                        << (steps ? double(shown) / steps : 0) << " ms a step)\n";
    return sheetCountOf(page.workbook()) > 0 ? 0 : 1;
}
