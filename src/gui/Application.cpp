#include "Application.h"

#include "DialogRunner.h"

#include "text/TextHelpers.h"

namespace zolen {

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Zolen"));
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

} // namespace zolen
