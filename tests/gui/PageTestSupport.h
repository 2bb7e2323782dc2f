#pragma once
// What the page tests share: the application object, a stand-in for the main
// window that records the messages posted to it, and running posted events.
#include "gui/PageMessages.h"
#include "gui/RunGuard.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QList>
#include <QPair>
#include <QThread>

using namespace zolen;

namespace pageTestSupport {

// The offscreen application, made once per test program. It is never destroyed:
// at exit Qt's own globals (the keyboard a key event came from) may be gone already.
inline QApplication &application()
{
    static int argc = 1;
    static char name[] = "zolen-test";
    static char *argv[] = {name, nullptr};
    static QApplication *app = new QApplication(argc, argv);
    return *app;
}

// Records the page messages posted to the main window: (number, argument).
class MainWindowStandIn : public QObject {
public:
    QList<QPair<int, int>> messages;

protected:
    bool event(QEvent *event) override
    {
        const int type = event->type() - QEvent::User;
        if (type >= 1041 && type <= 1049) {
            const auto *message = static_cast<zolen::PageMessageEvent *>(event);
            messages.append({int(message->message()), message->argument()});
            return true;
        }
        return QObject::event(event);
    }
};

// Handles every posted event, also those posted while handling them, and waits
// for the run they start to end.
inline void runPostedEvents()
{
    const QDeadlineTimer deadline(60000);
    do {
        for (int i = 0; i < 50; ++i)
            QCoreApplication::sendPostedEvents();
        if (zolen::RunGuard::instance().isBusy())
            QThread::msleep(1);
    } while (zolen::RunGuard::instance().isBusy() && !deadline.hasExpired());
    for (int i = 0; i < 50; ++i)
        QCoreApplication::sendPostedEvents();
}

} // namespace pageTestSupport
