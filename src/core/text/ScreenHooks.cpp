/*
 * Passes keyboard, beep and cursor requests to one current hooks object, never null. The cursor
 * stack is kept here, so it outlasts a change of hooks.
 */
#include "ScreenHooks.h"

namespace zolen {

namespace {

ScreenHooks noScreen;
ScreenHooks *screen = &noScreen;

constexpr int cursorSlots = 10;
int cursorStackDepth = 0;
int cursorSlot[cursorSlots + 1];

} // namespace

void setScreenHooks(ScreenHooks *hooks)
{
    screen = hooks ? hooks : &noScreen;
}

bool isCtrlDown()
{
    return screen->keyboardModifiers().testFlag(Qt::ControlModifier);
}

bool isShiftDown()
{
    return screen->keyboardModifiers().testFlag(Qt::ShiftModifier);
}

void beep()
{
    screen->beep();
}

void pushCursor(int cursor)
{
    screen->showCursor(cursor);
    ++cursorStackDepth;
    // Deeper pushes are shown and counted but not stored: a pop from 12 lands on 11 and resets to
    // 0, one from 11 still finds slot 10.
    if (cursorStackDepth >= 1 && cursorStackDepth <= cursorSlots)
        cursorSlot[cursorStackDepth] = cursor;
}

void pushHourglass()
{
    pushCursor(hourglassCursor);
}

void popCursor()
{
    --cursorStackDepth;
    if (cursorStackDepth >= 1 && cursorStackDepth <= cursorSlots) {
        screen->showCursor(cursorSlot[cursorStackDepth]);
    } else {
        screen->showCursor(defaultCursor);
        cursorStackDepth = 0;
    }
}

int cursorDepth()
{
    return cursorStackDepth;
}

} // namespace zolen
