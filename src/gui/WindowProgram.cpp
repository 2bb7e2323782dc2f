#include "WindowProgram.h"

#include "Application.h"
#include "MainWindow.h"
#include "WindowScreenHooks.h"
#include "WindowSettings.h"

#include "program/Options.h"

#include <memory>

namespace zolen {

int runWindowProgram(Application &application)
{
    application.closeWindowsOnStopSignals();
    installWindowHooks();
    // The flags live beside the program, whose folder the application knows.
    Application::reportingErrors([] { windowSettings().options = loadOptions(); });
    std::unique_ptr<MainWindow> window;
    Application::reportingErrors([&] { window = std::make_unique<MainWindow>(); });
    if (!window)
        return 1;
    // Asked to stop during a first start's question: nothing was chosen to keep.
    if (Application::stopRequested())
        return 0;
    window->show();
    return application.exec();
}

} // namespace zolen
