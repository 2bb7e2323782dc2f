#pragma once
// The program folder and its sub-folders, keyboard state and the mouse-cursor
// stack. The core links no screen library: what needs the screen goes through
// TScreenHooks, which the window program installs (no-ops otherwise).
#include <QString>
#include <Qt>

// The folder that stands for the program's own: settings, store and
// translation file live in it. Defaults to the executable's folder; tests and
// `zolen-cli --home DIR` point it elsewhere.
void SetProgramFolder(const QString &folder);

// Folder of the program, without trailing separator.
QString ProgramFolder();
// The same with a trailing separator.
QString ProgramFolderSlash();
// The path with a trailing separator added when it has none ("" gives "/").
QString WithSlash(const QString &path);
// ProgramFolder/a[/b[/c]], created level by level when missing (failures are
// silent); an empty a means "work". Without trailing separator.
QString ProgramSubFolder(const QString &a, const QString &b = QString(), const QString &c = QString());
QString ProgramSubFolderSlash(const QString &a, const QString &b = QString(), const QString &c = QString());
// The maker-wide settings file (language choice).
QString MakerIniPath();

// A path typed with "\" or "/" in native separators.
QString NativePath(const QString &path);
// Name without folder and without its last extension ("C:\a.b\Z001.TXT" gives Z001).
QString FileStem(const QString &path);

// Mouse-cursor identifiers (the window maps them to its own cursors).
constexpr int crDefault = 0;
constexpr int crHourGlass = -11;

// What the core asks of the screen. Every operation has a harmless default, so
// the command line and the tests run without one.
class TScreenHooks {
public:
    virtual ~TScreenHooks() = default;
    virtual void ShowCursor(int cursor) { (void)cursor; }
    virtual Qt::KeyboardModifiers KeyboardModifiers() const { return Qt::NoModifier; }
    virtual void Beep() {}
};

// Installs the window's hooks (not owned); nullptr restores the no-op ones.
void SetScreenHooks(TScreenHooks *hooks);

bool IsCtrlDown();
bool IsShiftDown();
// The system's default beep.
void Beep();

// Nested busy cursors: ten remembered levels; popping past the bottom (or from
// an unremembered level) shows the default cursor and resets the depth.
void PushCursor(int cursor);
void PushHourglass();
void PopCursor();
int CursorDepth();

// Keeps the probing of empty drives free of system dialogs (Windows only).
void SetQuietErrorMode();
