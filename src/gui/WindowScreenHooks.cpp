/*
 * Shows the core's cursor, keyboard and beep requests through Qt, through one object installed for
 * the whole program.
 */
#include "WindowScreenHooks.h"

#include <QApplication>
#include <QCursor>

namespace zolen {

void WindowScreenHooks::showCursor(int cursor)
{
    if (cursor == defaultCursor) {
        // Restoring without an override of our own could remove one set elsewhere.
        if (overridden)
            QGuiApplication::restoreOverrideCursor();
        overridden = false;
        return;
    }
    const QCursor shape(cursor == hourglassCursor ? Qt::WaitCursor : Qt::ArrowCursor);
    // Changing the shape in place keeps a single level, which one restore undoes.
    if (overridden) {
        QGuiApplication::changeOverrideCursor(shape);
    } else {
        QGuiApplication::setOverrideCursor(shape);
        overridden = true;
    }
}

Qt::KeyboardModifiers WindowScreenHooks::keyboardModifiers() const
{
    // Asks the system for the keys held now, not as of the last event handled.
    return QGuiApplication::queryKeyboardModifiers();
}

void WindowScreenHooks::beep()
{
    QApplication::beep();
}

void installWindowHooks()
{
    static WindowScreenHooks screen;
    setScreenHooks(&screen);
}

} // namespace zolen
