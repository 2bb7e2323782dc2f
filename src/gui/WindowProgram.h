#pragma once
// The window program's course: the option flags read before the first window, the
// main window (whose close writes them back) and the message loop.
namespace zolen {

class Application;

// Returns the program's exit code.
int runWindowProgram(Application &application);

} // namespace zolen
