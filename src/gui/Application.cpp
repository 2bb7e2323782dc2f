#include "Application.h"

#include "DialogRunner.h"
#include "Icons.h"

#include "text/TextHelpers.h"

#ifdef Q_OS_UNIX
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace zolen {

#ifdef Q_OS_UNIX
namespace {

// The signal handler may only write to a socket; the event loop reads the other end.
int terminationSockets[2] = {-1, -1};

void noteTermination(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(terminationSockets[0], &byte, 1);
}

} // namespace
#endif

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Zolen"));
    // The desktop finds the menu entry, and so the icon, through this name.
    setDesktopFileName(QStringLiteral("org.zolen.Zolen"));
    setWindowIcon(programIcon());
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportCurrentError();
        return false;
    }
}

void Application::reportError(const QString &message)
{
    showError(message);
}

void Application::reportCurrentError()
{
    reportError(currentErrorMessage());
}

QString Application::currentErrorMessage()
{
    try {
        throw;
    } catch (const Error &error) {
        return error.message();
    } catch (const std::exception &error) {
        return QString::fromLocal8Bit(error.what());
    } catch (...) {
        return QStringLiteral("?");
    }
}

void Application::closeWindowsOnTermination()
{
#ifdef Q_OS_UNIX
    if (terminationSockets[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, terminationSockets) != 0)
        return;
    auto *notifier = new QSocketNotifier(terminationSockets[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(terminationSockets[1], &byte, 1);
        closeAllWindows();
    });
    struct sigaction action = {};
    action.sa_handler = noteTermination;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
#endif
}

} // namespace zolen
