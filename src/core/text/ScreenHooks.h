#pragma once
// What the core asks of the screen: keyboard state, the beep and the mouse-cursor
// stack. The core links no screen library: the window program installs the hooks,
// and without them every operation is a harmless no-op (command line, tests).
#include <Qt>

namespace zolen {

// Mouse-cursor identifiers (the window maps them to its own cursors).
constexpr int defaultCursor = 0;
constexpr int hourglassCursor = -11;

// What the core asks of the screen. Every operation has a harmless default, so
// the command line and the tests run without one.
class ScreenHooks {
public:
    virtual ~ScreenHooks() = default;
    virtual void showCursor(int cursor) { (void)cursor; }
    virtual Qt::KeyboardModifiers keyboardModifiers() const { return Qt::NoModifier; }
    virtual void beep() {}
};

// Installs the window's hooks (not owned); nullptr restores the no-op ones.
void setScreenHooks(ScreenHooks *hooks);

bool isCtrlDown();
bool isShiftDown();
// The system's default beep.
void beep();

// Nested busy cursors: ten remembered levels; popping past the bottom (or from
// an unremembered level) shows the default cursor and resets the depth.
void pushCursor(int cursor);
void pushHourglass();
void popCursor();
int cursorDepth();

} // namespace zolen
