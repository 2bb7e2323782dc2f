#pragma once
// Settings in INI files beside the program. Our own reader and writer with the
// rules of the Windows private-profile functions: sections and keys compared
// without regard to case, values trimmed and freed of one pair of surrounding
// quotes, read up to 2047 characters; a write changes one line (or appends one)
// and leaves every other byte of the file as it was. Files are Windows-1252.
// Every call opens the file, reads or writes one value and closes it; a write
// replaces the file atomically and raises EZolError "Unable to write to %s"
// when it fails.
#include <QString>
#include <QStringList>

// The three sections of the program settings file, one per value type.
inline const QString IniSecInt = QStringLiteral("utiUSecInt");
inline const QString IniSecBool = QStringLiteral("utiUSecBool");
inline const QString IniSecStr = QStringLiteral("utiUSecStr");

// The program settings file: "zolen.ini" in the program folder.
QString ProgramIniFileName();
// The settings file of a program file: its name with a trailing ".exe" (any
// case) dropped and ".ini" added, in the program file's folder.
QString IniFileNameOfProgram(const QString &programFile);

// General access to any INI file.
int IniFileReadInt(const QString &file, const QString &section, const QString &key, int defaultValue);
void IniFileWriteInt(const QString &file, const QString &section, const QString &key, int value);
bool IniFileReadBool(const QString &file, const QString &section, const QString &key, bool defaultValue);
void IniFileWriteBool(const QString &file, const QString &section, const QString &key, bool value);
QString IniFileReadStr(const QString &file, const QString &section, const QString &key,
                       const QString &defaultValue);
void IniFileWriteStr(const QString &file, const QString &section, const QString &key, const QString &value);
// Empties keys, then fills it with the section's key names in file order, as
// far as they fit in the 32768-byte list of the platform (name + 1 byte each).
void IniSectionKeys(const QString &file, const QString &section, QStringList &keys);

// The program settings file, any section.
int IniReadSectionInt(const QString &section, const QString &key, int defaultValue);
void IniWriteSectionInt(const QString &section, const QString &key, int value);
bool IniReadSectionBool(const QString &section, const QString &key, bool defaultValue);
void IniWriteSectionBool(const QString &section, const QString &key, bool value);
QString IniReadSectionStr(const QString &section, const QString &key, const QString &defaultValue);
void IniWriteSectionStr(const QString &section, const QString &key, const QString &value);

// The program settings file, the section of the value's type.
int IniReadInt(const QString &key, int defaultValue);
void IniWriteInt(const QString &key, int value);
bool IniReadBool(const QString &key, bool defaultValue);
void IniWriteBool(const QString &key, bool value);
QString IniReadStr(const QString &key, const QString &defaultValue);
void IniWriteStr(const QString &key, const QString &value);

// In-memory values that the reads of the program settings file return in
// place of the file's, whatever the section (the command line's --set
// KEY=VALUE). The file itself is never changed by them.
void SetProgramIniOverride(const QString &key, const QString &value);
void ClearProgramIniOverrides();

// The main window's last position and size.
struct TWindowPlacement {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// The placement file in folder; an empty folder means "Ini" in the program
// folder, created when missing.
QString PropertiesStoreFileName(const QString &folder);
// False (placement untouched) unless the file records all four values of owner.
bool LoadWindowPlacement(const QString &file, const QString &owner, TWindowPlacement &placement);
// Rebuilds the file from scratch with the four values of owner.
void SaveWindowPlacement(const QString &file, const QString &owner, const TWindowPlacement &placement);
