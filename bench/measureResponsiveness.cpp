// How long the window waits for its events while a run goes on: a timer due every
// 10 ms, and the longest delay past its due time while the heavy month builds in the
// workbook page, or while a card imports in the import page. bench/responsiveness.sh
// runs it.
#include "gui/ImportPage.h"
#include "gui/PageMessages.h"
#include "gui/RunGuard.h"
#include "gui/WindowSettings.h"
#include "gui/WorkbookPage.h"
#include "import/Volumes.h"
#include "text/ProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QTimer>

#include <memory>

using namespace zolen;

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const bool import = arguments.size() == 4 && arguments.at(2) == QLatin1String("import");
    if (!(arguments.size() == 3 && arguments.at(2) == QLatin1String("build")) && !import) {
        QTextStream(stderr) << "usage: measureResponsiveness HOME build | HOME import CARD_VOLUME\n";
        return 2;
    }
    setProgramFolder(arguments.at(1));
    windowSettings().model = 4;
    const FixedVolumes volumes({{import ? arguments.at(3) : QString(), true}});
    setVolumeSource(&volumes);

    QObject mainWindow;
    QAction save(QStringLiteral("Sauver le fichier Excel"));
    std::unique_ptr<QWidget> page;
    if (import) {
        auto *importPage = new ImportPage(&mainWindow);
        page.reset(importPage);
        importPage->start();
        postPageMessage(importPage, PageMessage::Scan); // found, then imported by itself
    } else {
        auto *workbookPage = new WorkbookPage(&mainWindow, &save);
        page.reset(workbookPage);
        workbookPage->start();
        postPageMessage(workbookPage, PageMessage::BuildWorkbook, 0);
    }
    page->resize(1200, 800);
    page->show();

    constexpr int period = 10;
    QElapsedTimer clock;
    qint64 due = period, longest = 0, ticks = 0;
    bool started = false;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = qMax(longest, now - due);
        due = now + period;
        ++ticks;
        started = started || RunGuard::instance().isBusy();
        if (started && !RunGuard::instance().isBusy())
            application.quit();
    });
    clock.start();
    timer.start(period);
    application.exec();
    QTextStream(stdout) << "longest delay of a 10 ms timer while " << (import ? "a card imports" : "the month builds")
                        << ": " << longest << " ms (" << ticks << " ticks, " << clock.elapsed() << " ms)\n";
    setVolumeSource(nullptr);
    return 0;
}
