/*
 * Wraps Qt's event delivery so that an exception from a handler ends in a message instead of
 * leaving the event loop, and turns a stop signal into the closing of the windows. Handlers pass
 * no exception on: currentErrorMessage rethrows the one in flight to learn its type.
 */
#include "Application.h"

#include "DialogRunner.h"
#include "Icons.h"

#include "program/StopSignals.h"
#include "text/TextHelpers.h"

namespace zolen {

bool Application::stopping = false;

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
        // Needs an exception being handled: with none, a bare throw ends the program through
        // std::terminate.
        throw;
    } catch (const Error &error) {
        return error.message();
    } catch (const std::exception &error) {
        return QString::fromLocal8Bit(error.what());
    } catch (...) {
        return QStringLiteral("?");
    }
}

void Application::closeWindowsOnStopSignals()
{
    if (stopSignals)
        return;
    stopSignals = new StopSignals(this);
    connect(stopSignals, &StopSignals::stopRequested, this, [] {
        // Set before the windows close, so that a question raised by a closing window is already
        // answered as if closed.
        stopping = true;
        closeAllWindows();
    });
}

} // namespace zolen
