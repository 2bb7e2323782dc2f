#pragma once
// Settings in INI files beside the program. Our own reader and writer with the
// rules of the Windows private-profile functions: sections and keys compared
// without regard to case, values trimmed and freed of one pair of surrounding
// quotes, read up to 2047 characters; a write changes one line (or appends one)
// and leaves every other byte of the file as it was. Files are Windows-1252.
// Every call opens the file, reads or writes one value and closes it; a write
// replaces the file atomically, under a lock file that running copies share,
// and raises Error "Unable to write to %s" when it fails.
#include <QString>
#include <QStringList>

namespace zolen {

// The three sections of the program settings file, one per value type.
inline const QString intSettingsSection = QStringLiteral("utiUSecInt");
inline const QString boolSettingsSection = QStringLiteral("utiUSecBool");
inline const QString textSettingsSection = QStringLiteral("utiUSecStr");

// The program settings file: "zolen.ini" in the program folder.
QString programIniFile();
// The settings file of a program file: its name with a trailing ".exe" (any
// case) dropped and ".ini" added, in the program file's folder.
QString iniFileOfProgram(const QString &programFile);

// General access to any INI file.
int readIniInt(const QString &file, const QString &section, const QString &key, int defaultValue);
void writeIniInt(const QString &file, const QString &section, const QString &key, int value);
bool readIniBool(const QString &file, const QString &section, const QString &key, bool defaultValue);
void writeIniBool(const QString &file, const QString &section, const QString &key, bool value);
QString readIniText(const QString &file, const QString &section, const QString &key,
                       const QString &defaultValue);
void writeIniText(const QString &file, const QString &section, const QString &key, const QString &value);
// Whether the section holds the key, wherever it stands (also past what the key list holds).
bool hasIniKey(const QString &file, const QString &section, const QString &key);
// Empties keys, then fills it with the section's key names in file order, as
// far as they fit in the 32768-byte list of the platform (name + 1 byte each).
void readIniSectionKeys(const QString &file, const QString &section, QStringList &keys);

// The program settings file, any section.
int readProgramIniInt(const QString &section, const QString &key, int defaultValue);
void writeProgramIniInt(const QString &section, const QString &key, int value);
bool readProgramIniBool(const QString &section, const QString &key, bool defaultValue);
void writeProgramIniBool(const QString &section, const QString &key, bool value);
QString readProgramIniText(const QString &section, const QString &key, const QString &defaultValue);
void writeProgramIniText(const QString &section, const QString &key, const QString &value);

// The program settings file, the section of the value's type.
int readSettingInt(const QString &key, int defaultValue);
void writeSettingInt(const QString &key, int value);
bool readSettingBool(const QString &key, bool defaultValue);
void writeSettingBool(const QString &key, bool value);
QString readSettingText(const QString &key, const QString &defaultValue);
void writeSettingText(const QString &key, const QString &value);

// In-memory values that the reads of the program settings file return in
// place of the file's, whatever the section (the command line's --set
// KEY=VALUE). The file itself is never changed by them.
void setProgramIniOverride(const QString &key, const QString &value);
void clearProgramIniOverrides();

// The main window's last position and size.
struct WindowPlacement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The placement file in folder; an empty folder means "Ini" in the program
// folder, created when missing.
QString propertiesStoreFile(const QString &folder);
// False (placement untouched) unless the file records all four values of owner.
bool loadWindowPlacement(const QString &file, const QString &owner, WindowPlacement &placement);
// Rebuilds the file from scratch with the four values of owner.
void saveWindowPlacement(const QString &file, const QString &owner, const WindowPlacement &placement);

} // namespace zolen
