/*
 * Keeps the program folder, the current screen hooks and a stack of cursors in file-level
 * variables that the functions here share. Path functions build on the program folder, which is
 * settled by the first call needing it unless it was set before. Cursor, keyboard and beep calls
 * go to the hooks in force, with a built-in object standing in until others are set.
 */
#include "utiUglobal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

QString programFolder;

TScreenHooks noScreen;
TScreenHooks *screen = &noScreen;

constexpr int cursorSlots = 10;
int cursorDepth = 0;
// Depth 1 uses index 1, so index 0 stays unused.
int cursorSlot[cursorSlots + 1];

bool endsWithSeparator(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) || path.endsWith(QDir::separator());
}

} // namespace

void SetProgramFolder(const QString &folder)
{
    programFolder = QDir::toNativeSeparators(QDir::cleanPath(QDir(folder).absolutePath()));
}

QString ProgramFolder()
{
    // Without an application object the current folder is taken, and it stays the answer even if
    // one is created later.
    if (programFolder.isEmpty())
        SetProgramFolder(QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                      : QDir::currentPath());
    return programFolder;
}

QString ProgramFolderSlash()
{
    return WithSlash(ProgramFolder());
}

QString WithSlash(const QString &path)
{
    return endsWithSeparator(path) ? path : path + QDir::separator();
}

QString ProgramSubFolder(const QString &a, const QString &b, const QString &c)
{
    QString folder = ProgramFolderSlash() + (a.isEmpty() ? QStringLiteral("work") : a);
    for (const QString &name : {b, c}) {
        // An empty b also drops c: x, empty, z ends at x.
        if (name.isEmpty())
            break;
        folder += QDir::separator() + name;
    }
    QDir().mkpath(folder);
    return folder;
}

QString ProgramSubFolderSlash(const QString &a, const QString &b, const QString &c)
{
    return WithSlash(ProgramSubFolder(a, b, c));
}

QString MakerIniPath()
{
    return ProgramFolderSlash() + QStringLiteral("Korvel.ini");
}

QString NativePath(const QString &path)
{
    QString result = path;
    // Outside Windows toNativeSeparators leaves backslashes alone, so they become slashes first.
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::toNativeSeparators(result);
}

QString FileStem(const QString &path)
{
    const QString name = QFileInfo(NativePath(path)).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

void SetScreenHooks(TScreenHooks *hooks)
{
    screen = hooks ? hooks : &noScreen;
}

bool IsCtrlDown()
{
    return screen->KeyboardModifiers().testFlag(Qt::ControlModifier);
}

bool IsShiftDown()
{
    return screen->KeyboardModifiers().testFlag(Qt::ShiftModifier);
}

void Beep()
{
    screen->Beep();
}

void PushCursor(int cursor)
{
    screen->ShowCursor(cursor);
    ++cursorDepth;
    if (cursorDepth >= 1 && cursorDepth <= cursorSlots)
        cursorSlot[cursorDepth] = cursor;
}

void PushHourglass()
{
    PushCursor(crHourGlass);
}

void PopCursor()
{
    // After pushes A and B, one pop shows A again and the next shows the default. Resetting to 0
    // keeps a surplus pop from making the depth negative.
    --cursorDepth;
    if (cursorDepth >= 1 && cursorDepth <= cursorSlots) {
        screen->ShowCursor(cursorSlot[cursorDepth]);
    } else {
        screen->ShowCursor(crDefault);
        cursorDepth = 0;
    }
}

int CursorDepth()
{
    return cursorDepth;
}

void SetQuietErrorMode()
{
#ifdef Q_OS_WIN
    // SetErrorMode replaces the whole mask, so the flags already set are carried over.
    SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS);
#endif
}
