#pragma once
// The screen as the core sees it in the window program: the busy cursor as an
// application override cursor, the keyboard state and the beep.
#include "text/ScreenHooks.h"

namespace zolen {

class WindowScreenHooks : public ScreenHooks {
public:
    // The core keeps the stack of cursors; one override level shows its top.
    void showCursor(int cursor) override;
    Qt::KeyboardModifiers keyboardModifiers() const override;
    void beep() override;

private:
    bool overridden = false;
};

// Installs the window's screen hooks and lets long core work process the
// window's events; the window program does it once, before its main window.
void installWindowHooks();

} // namespace zolen
