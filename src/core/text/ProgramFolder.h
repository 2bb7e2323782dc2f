#pragma once
// The program folder and its sub-folders, the layout of an installation, and
// path helpers.
#include <QString>

namespace zolen {

// Where the program keeps what it writes, and where it finds what it ships.
// Portable: everything lives in the program's own folder (any Windows copy, the
// build folder, the demonstration). Installed: the program stands in PREFIX/bin,
// its shipped files in PREFIX/share/zolen; it writes to the user's data folder
// (~/.local/share/Zolen; %APPDATA%\Zolen on Windows), whether or not its own
// folder is writable.
struct ProgramLayout {
    bool installed = false;
    QString dataFolder;   // settings, store, the user's translation file
    QString sharedFolder; // the shipped translation file, only read
    QString helperFolder; // zolen-xlsread
};

// The layout of a program whose executable stands in executableFolder: portable
// when the translation file or a file named "portable" stands beside it,
// installed when it stands in PREFIX/bin with PREFIX/share/zolen holding the
// translation file, portable otherwise.
ProgramLayout layoutOf(const QString &executableFolder);
// The running program's layout, decided at the first call.
const ProgramLayout &programLayout();

// The folder that stands for the program's own: settings, store and the user's
// translation file live in it. Defaults to the layout's data folder (made when
// missing); tests and `zolen-cli --home DIR` point it elsewhere.
void setProgramFolder(const QString &folder);

// Folder of the program, without trailing separator.
QString programFolder();
// The same with a trailing separator.
QString programFolderSlash();
// The path with a trailing separator added when it has none ("" gives "/").
QString withSlash(const QString &path);
// programFolder/a[/b[/c]], created level by level when missing (failures are
// silent); an empty a means "work". Without trailing separator.
QString programSubFolder(const QString &a, const QString &b = QString(), const QString &c = QString());
QString programSubFolderSlash(const QString &a, const QString &b = QString(), const QString &c = QString());
// The maker-wide settings file (language choice).
QString makerIniFile();
// The translation file to read: the user's copy in the program folder when there
// is one, else the shipped one.
QString translationFile();
// The user's copy of the translation file, where newly met texts are written.
QString userTranslationFile();

// A path typed with "\" or "/" in native separators.
QString nativePath(const QString &path);
// Name without folder and without its last extension ("C:\a.b\Z001.TXT" gives Z001).
QString fileStem(const QString &path);

} // namespace zolen
