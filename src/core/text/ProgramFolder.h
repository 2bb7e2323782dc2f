#pragma once
// The program folder and its sub-folders, and path helpers.
#include <QString>

namespace zolen {

// The folder that stands for the program's own: settings, store and
// translation file live in it. Defaults to the executable's folder; tests and
// `zolen-cli --home DIR` point it elsewhere.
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

// A path typed with "\" or "/" in native separators.
QString nativePath(const QString &path);
// Name without folder and without its last extension ("C:\a.b\Z001.TXT" gives Z001).
QString fileStem(const QString &path);

} // namespace zolen
