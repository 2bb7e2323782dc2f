// The window program: the application, the option flags read before the first
// window, the main window (whose close writes them back) and the message loop.
#include "Application.h"
#include "MainWindow.h"
#include "WindowScreenHooks.h"
#include "WindowSettings.h"

#include "program/Options.h"

#include <memory>

int main(int argc, char *argv[])
{
    zolen::Application application(argc, argv);
    application.closeWindowsOnTermination();
    zolen::installWindowHooks();
    // The flags live beside the program, whose folder the application knows.
    zolen::Application::reportingErrors([] { zolen::windowSettings().options = zolen::loadOptions(); });
    std::unique_ptr<zolen::MainWindow> window;
    zolen::Application::reportingErrors([&] { window = std::make_unique<zolen::MainWindow>(); });
    if (!window)
        return 1;
    window->show();
    const int code = application.exec();
    window.reset();
    return code;
}
