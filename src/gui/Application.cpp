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
    try {
        throw;
    } catch (const Error &error) {
        reportError(error.message());
    } catch (const std::exception &error) {
        reportError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        reportError(QStringLiteral("?"));
    }
}

} // namespace zolen
