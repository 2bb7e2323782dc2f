/*
 * Reads and edits INI files as raw bytes, keeping nothing of a file in memory between calls. The
 * typed read functions end in readValue, which scans up to the first match, and the typed writes
 * end in writeValue, which splits the whole file into lines, changes one place and saves under a
 * lock. Reads of the program settings go through programValue, which looks in programIniOverrides
 * before the file. Writes ignore that table, so a value written for an overridden key shows up in
 * reads only after clearProgramIniOverrides.
 */
#include "IniFile.h"

#include "text/LockFiles.h"
#include "text/ProgramFolder.h"
#include "text/TextFiles.h"
#include "text/TextHelpers.h"
#include "text/Translate.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <optional>

namespace zolen {

namespace {

// Applied after blanks and quotes are gone, so a quoted value can keep 2047 characters between its
// quotes.
constexpr qsizetype maxValueLength = 2047;
constexpr qsizetype keyListBytes = 32768;
// A write holds the lock for milliseconds; waiting longer means the other copy hangs.
constexpr int lockWaitMilliseconds = 5000;
// Short, even steps: a copy that writes many keys in a row must not starve another.
constexpr int lockStepMilliseconds = 2;

// Keyed by the case-folded key name alone, so one entry stands for that key in every section.
// Values are stored as given and cleaned in programValue.
QHash<QString, QString> programIniOverrides;

// The line feed is absent because lineAt has already split the bytes there.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The result points into the caller's bytes, which must outlive it unchanged. For all-blank input
// the first loop runs to the end and the view is empty.
QByteArrayView trimmedView(QByteArrayView bytes)
{
    qsizetype from = 0, to = bytes.size();
    while (from < to && isBlank(bytes[from]))
        ++from;
    while (to > from && isBlank(bytes[to - 1]))
        --to;
    return bytes.sliced(from, to - from);
}

// The direct comparison saves building a decoded string for each key that a scan passes over.
bool sameName(QByteArrayView stored, const QString &name)
{
    // Below 0x80 and from 0xA0 on, the code page is Latin-1: no decoding needed.
    const bool latin1 = std::none_of(stored.begin(), stored.end(), [](char c) {
        // Where char is signed, byte 0x85 would compare as -123 and miss the range, hence the
        // casts.
        return static_cast<uchar>(c) >= 0x80 && static_cast<uchar>(c) < 0xA0;
    });
    if (latin1)
        return QString::compare(QLatin1StringView(stored), name, Qt::CaseInsensitive) == 0;
    return QString::compare(ansiToText(stored), name, Qt::CaseInsensitive) == 0;
}

// One line of an INI file as byte positions: the line runs from start to end
// (its terminator excluded); the next line starts at next.
struct IniLine {
    // Other covers blank lines, lines without "=" and lines with nothing before the "=".
    enum Kind { Other, Section, KeyValue } kind = Other;
    qsizetype start = 0;
    qsizetype end = 0;
    qsizetype next = 0;
    // A view into the array given to lineAt, valid only while that array is unchanged. The
    // positions are plain numbers and don't depend on it.
    QByteArrayView name;      // section name or key name, trimmed
    qsizetype valueStart = 0; // KeyValue: the first byte after "="
};

// Needs start below the size of bytes; next is then greater than start, which is what ends the
// callers' loops. For "A=1\r\nB=2" from 0, the line feed is at 4, so end is 3, next is 5 and
// valueStart is 2.
IniLine lineAt(const QByteArray &bytes, qsizetype start)
{
    IniLine line;
    line.start = start;
    const qsizetype newline = bytes.indexOf('\n', start);
    line.next = newline < 0 ? bytes.size() : newline + 1;
    line.end = newline < 0 ? bytes.size() : newline;
    // Keeps the carriage return out of the value; otherwise replacing a value in writeValue would
    // delete half of the line's terminator.
    if (line.end > start && bytes[line.end - 1] == '\r')
        --line.end;
    const QByteArrayView whole = QByteArrayView(bytes).sliced(start, line.end - start);
    const QByteArrayView text = trimmedView(whole);
    if (text.startsWith('[')) {
        line.kind = IniLine::Section;
        // Text after the first "]" is ignored, and without a "]" the name runs to the end of the
        // line: "[Main]" and "[Main" both give "Main".
        const qsizetype close = text.indexOf(']');
        line.name = trimmedView(text.sliced(1, (close < 0 ? text.size() : close) - 1));
    } else if (const qsizetype equals = whole.indexOf('='); equals >= 0) {
        // Searched in the untrimmed line so that the position can be added to start. The first "="
        // divides the line: "a=b=c" has the value "b=c".
        line.name = trimmedView(whole.first(equals));
        if (!line.name.isEmpty()) {
            line.kind = IniLine::KeyValue;
            line.valueStart = start + equals + 1;
        }
    }
    return line;
}

// Empty input gives no lines, and a final line feed adds no empty line after it.
QList<IniLine> splitLines(const QByteArray &bytes)
{
    QList<IniLine> lines;
    for (qsizetype start = 0; start < bytes.size(); start = lines.back().next)
        lines.append(lineAt(bytes, start));
    return lines;
}

// The lines of the first section of that name: [first, last) after its header;
// first is -1 when the section is missing.
struct SectionSpan {
    // Index of the header line, which writeValue needs as the insertion point when the section
    // holds nothing.
    qsizetype header = -1;
    qsizetype first = -1;
    qsizetype last = -1;
};

// Only the first section of a name counts, as in readValue, so a write changes the same key that a
// read finds.
SectionSpan findSection(const QList<IniLine> &lines, const QString &section)
{
    SectionSpan span;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != IniLine::Section)
            continue;
        // Tested before the name, so that a second header with the same name also closes the
        // section.
        if (span.first >= 0) {
            span.last = i;
            return span;
        }
        if (sameName(lines[i].name, section)) {
            span.header = i;
            span.first = i + 1;
        }
    }
    // No further header came, so the section runs to the end of the file.
    if (span.first >= 0)
        span.last = lines.size();
    return span;
}

// Of duplicate keys the first one wins. For a missing section span.first is -1 and the loop
// doesn't start.
qsizetype findKey(const QList<IniLine> &lines, const SectionSpan &span, const QString &key)
{
    for (qsizetype i = span.first; i >= 0 && i < span.last; ++i)
        if (lines[i].kind == IniLine::KeyValue && sameName(lines[i].name, key))
            return i;
    return -1;
}

// No value means the file could not be opened; an empty file gives an empty array. writeValue
// depends on that difference.
std::optional<QByteArray> readFile(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    return in.readAll();
}

// It must not return: writeValue uses the file's content right after the check that calls it.
[[noreturn]] void failWrite(const QString &file, const QString &why = QString())
{
    throw Error(cannotWriteMessage(file, why));
}

// The blanks that keys lose; a non-breaking space belongs to the value.
QString trimmedBlanks(const QString &text)
{
    // The limit comes before the cast, which drops the high byte: U+0120 would otherwise become
    // 0x20 and pass for a space.
    const auto blank = [](QChar c) { return c.unicode() < 0x80 && isBlank(static_cast<char>(c.unicode())); };
    qsizetype from = 0, to = text.size();
    while (from < to && blank(text[from]))
        ++from;
    while (to > from && blank(text[to - 1]))
        --to;
    return text.sliced(from, to - from);
}

// The value as the platform reads it: blanks dropped, one pair of equal
// surrounding quotes removed, cut to 2047 characters.
QString cleanValue(const QString &raw)
{
    // Blanks go before the quotes, so blanks inside the quotes survive. The size check keeps a
    // lone quote, whose front and back are the same character, from being cut to a negative
    // length.
    QString value = trimmedBlanks(raw);
    if (value.size() >= 2 && value.front() == value.back()
        && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')))
        value = value.sliced(1, value.size() - 2);
    return value.left(maxValueLength);
}

// No value for an unreadable file, a missing section or a missing key. A key with nothing after
// the "=" gives an empty text instead, so callers don't fall back to their default.
std::optional<QString> readValue(const QString &file, const QString &section, const QString &key)
{
    const std::optional<QByteArray> bytes = readFile(file);
    if (!bytes)
        return std::nullopt;
    // Scanned line by line, stopping at the end of the section: the translator
    // reads hundreds of keys this way at every start.
    bool inSection = false;
    for (qsizetype start = 0; start < bytes->size();) {
        const IniLine line = lineAt(*bytes, start);
        // Advanced before the branches, as the loop header has no step of its own.
        start = line.next;
        if (line.kind == IniLine::Section) {
            if (inSection)
                break;
            inSection = sameName(line.name, section);
        } else if (inSection && line.kind == IniLine::KeyValue && sameName(line.name, key)) {
            return cleanValue(ansiToText(QByteArrayView(*bytes).sliced(line.valueStart, line.end - line.valueStart)));
        }
    }
    return std::nullopt;
}

// A line feed in a name or value would start a new line in the file, and lineAt takes a carriage
// return at the end for part of the terminator.
bool hasLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// The texts are checked first, then the file is read, changed and saved while the lock is held;
// leaving the function, also by an exception, releases it. The value goes in without added quotes,
// so a later read returns it as cleanValue leaves it.
void writeValue(const QString &file, const QString &section, const QString &key, const QString &value)
{
    if (hasLineBreak(value))
        failWrite(file, fillFormat(translate("la valeur de %s contient un saut de ligne"), {key}));
    if (hasLineBreak(section) || hasLineBreak(key))
        failWrite(file, translate("un nom de section ou de clé contient un saut de ligne"));

    // Two running copies share the file: without the lock, one's read-modify-rename
    // would undo a key the other has just written.
    QLockFile lock(file + QStringLiteral(".lock"));
    // Only a lock held by someone else is reported as such; other failures, such as a folder that
    // can't be written, give the message without a reason.
    if (!lockWithin(lock, lockWaitMilliseconds, lockStepMilliseconds))
        failWrite(file, lock.error() == QLockFile::LockFailedError
                            ? translate("un autre programme le verrouille")
                            : QString());
    QByteArray bytes;
    if (QFileInfo::exists(file)) {
        // A missing file starts out empty, but one that exists and can't be read must stop the
        // write: saving would replace its whole content with a single key.
        std::optional<QByteArray> old = readFile(file);
        if (!old)
            failWrite(file);
        bytes = std::move(*old);
    }
    const QList<IniLine> lines = splitLines(bytes);
    const qsizetype firstBreak = bytes.indexOf('\n');
    // New lines take the terminator of the file's first line; a file without a line feed gets CR
    // LF. The test for firstBreak > 0 guards the look at the byte before it.
    const QByteArray lineBreak = firstBreak > 0 && bytes[firstBreak - 1] == '\r' ? "\r\n"
                                 : firstBreak >= 0                                ? "\n"
                                                                                  : "\r\n";
    const QByteArray keyLine = textToAnsi(key) + '=' + textToAnsi(value);

    const SectionSpan span = findSection(lines, section);
    if (const qsizetype at = findKey(lines, span, key); at >= 0) {
        const IniLine &line = lines[at];
        // The key's spelling and the blanks before "=" stay, those after it go: "Key = 5" set to 7
        // becomes "Key =7".
        bytes.replace(line.valueStart, line.end - line.valueStart, textToAnsi(value));
    } else if (span.header >= 0) {
        // After the section's last line that holds anything, so that blank
        // lines before the next section stay where they are.
        qsizetype after = span.header;
        // In an empty section after stays at the header, and the key lands right below it.
        for (qsizetype i = span.first; i < span.last; ++i)
            if (!trimmedView(QByteArrayView(bytes).sliced(lines[i].start, lines[i].end - lines[i].start)).isEmpty())
                after = i;
        // With "[S]\nA=1" and no final line feed, the insertion is "\nB=2", and the file again
        // ends without one.
        const IniLine &line = lines[after];
        // The file's last line without a line feed (a lone CR ends no line): the key
        // would run on into it.
        if (line.next == bytes.size() && !bytes.endsWith('\n'))
            bytes.insert(line.next, lineBreak + keyLine);
        else
            bytes.insert(line.next, keyLine + lineBreak);
    } else {
        // Ends an unfinished last line first, since a header is recognized only at the start of a
        // line.
        if (!bytes.isEmpty() && !bytes.endsWith('\n'))
            bytes += lineBreak;
        bytes += '[' + textToAnsi(section) + ']' + lineBreak + keyLine + lineBreak;
    }
    saveFileAtomically(file, bytes);
}

// Integers as the settings store reads them: decimal with an optional sign, or
// hexadecimal after "$" or "0x"; anything else is no number.
std::optional<int> textToInt(const QString &text)
{
    // The sign comes before the prefix: "-$10" is -16, while "$-10" is rejected because "-" is no
    // digit.
    QStringView digits(text);
    bool negative = false;
    if (digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+'))) {
        negative = digits.front() == QLatin1Char('-');
        digits = digits.sliced(1);
    }
    int base = 10;
    if (digits.startsWith(QLatin1Char('$'))) {
        base = 16;
        digits = digits.sliced(1);
    } else if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        digits = digits.sliced(2);
    }
    // Catches the empty text as well as a bare sign or prefix such as "-" or "0x".
    if (digits.isEmpty())
        return std::nullopt;
    quint64 magnitude = 0;
    for (const QChar c : digits) {
        // isDigit also accepts digits of other scripts, hence the limit to ASCII.
        const int digit = c.isDigit() && c.unicode() < 0x80 ? c.unicode() - '0'
                          : base == 16 && c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')
                              ? c.toLower().unicode() - 'a' + 10
                              : -1;
        if (digit < 0)
            return std::nullopt;
        // The check after each digit keeps magnitude within 32 bits before the next
        // multiplication, so the 64-bit value can't overflow however long the text is.
        magnitude = magnitude * base + digit;
        if (magnitude > 0xFFFFFFFFULL)
            return std::nullopt;
    }
    if (base == 16) {
        // Hexadecimal spells the 32 bits themselves: $FFFFFFFF is -1.
        const quint32 bits = static_cast<quint32>(magnitude);
        // Unsigned subtraction wraps instead of overflowing: "-$1" gives the bits FFFFFFFF, again
        // -1.
        return static_cast<int>(negative ? 0u - bits : bits);
    }
    // The negative range reaches one further: -2147483648 is accepted, 2147483648 is not. Negating
    // in 64 bits keeps that lowest value in range.
    if (magnitude > (negative ? 0x80000000ULL : 0x7FFFFFFFULL))
        return std::nullopt;
    return static_cast<int>(negative ? -static_cast<qint64>(magnitude) : static_cast<qint64>(magnitude));
}

// A missing value and one that is no number both give the default; numbers out of range are not
// clamped.
int valueToInt(const std::optional<QString> &value, int defaultValue)
{
    if (!value)
        return defaultValue;
    return textToInt(*value).value_or(defaultValue);
}

// An override wins even when the file lacks the key, and it passes through cleanValue so that it
// reads like a value from the file.
std::optional<QString> programValue(const QString &section, const QString &key)
{
    const auto overridden = programIniOverrides.constFind(key.toCaseFolded());
    if (overridden != programIniOverrides.constEnd())
        return cleanValue(*overridden);
    return readValue(programIniFile(), section, key);
}

} // namespace

// Other extensions stay: "Tool.EXE" becomes "Tool.ini", but "tool.bin" becomes "tool.bin.ini".
QString iniFileOfProgram(const QString &programFile)
{
    QString name = programFile;
    if (QFileInfo(name).fileName().endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return name + QStringLiteral(".ini");
}

QString programIniFile()
{
    return iniFileOfProgram(programFolderSlash() + QStringLiteral("zolen"));
}

int readIniInt(const QString &file, const QString &section, const QString &key, int defaultValue)
{
    return valueToInt(readValue(file, section, key), defaultValue);
}

void writeIniInt(const QString &file, const QString &section, const QString &key, int value)
{
    writeValue(file, section, key, QString::number(value));
}

// Any number other than 0 is true. A word such as "yes" is no number and gives the default.
bool readIniBool(const QString &file, const QString &section, const QString &key, bool defaultValue)
{
    return readIniInt(file, section, key, defaultValue ? 1 : 0) != 0;
}

void writeIniBool(const QString &file, const QString &section, const QString &key, bool value)
{
    writeValue(file, section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QString readIniText(const QString &file, const QString &section, const QString &key,
                       const QString &defaultValue)
{
    return readValue(file, section, key).value_or(defaultValue);
}

void writeIniText(const QString &file, const QString &section, const QString &key, const QString &value)
{
    writeValue(file, section, key, value);
}

bool hasIniKey(const QString &file, const QString &section, const QString &key)
{
    return readValue(file, section, key).has_value();
}

// Duplicate keys are listed as often as they occur.
void readIniSectionKeys(const QString &file, const QString &section, QStringList &keys)
{
    keys.clear();
    const std::optional<QByteArray> bytes = readFile(file);
    if (!bytes)
        return;
    const QList<IniLine> lines = splitLines(*bytes);
    const SectionSpan span = findSection(lines, section);
    // The list ends with one more zero byte, so the names get one byte less.
    qsizetype room = keyListBytes - 1;
    for (qsizetype i = span.first; i >= 0 && i < span.last; ++i) {
        if (lines[i].kind != IniLine::KeyValue)
            continue;
        // Counts the bytes as stored, before decoding: "Left" takes 5. The first name that doesn't
        // fit ends the list, even if a shorter one follows.
        room -= lines[i].name.size() + 1;
        if (room < 0)
            break;
        keys.append(ansiToText(lines[i].name));
    }
}

int readProgramIniInt(const QString &section, const QString &key, int defaultValue)
{
    return valueToInt(programValue(section, key), defaultValue);
}

void writeProgramIniInt(const QString &section, const QString &key, int value)
{
    writeIniInt(programIniFile(), section, key, value);
}

bool readProgramIniBool(const QString &section, const QString &key, bool defaultValue)
{
    return readProgramIniInt(section, key, defaultValue ? 1 : 0) != 0;
}

void writeProgramIniBool(const QString &section, const QString &key, bool value)
{
    writeIniBool(programIniFile(), section, key, value);
}

QString readProgramIniText(const QString &section, const QString &key, const QString &defaultValue)
{
    return programValue(section, key).value_or(defaultValue);
}

void writeProgramIniText(const QString &section, const QString &key, const QString &value)
{
    writeIniText(programIniFile(), section, key, value);
}

// The same key name in another type's section is a separate value in the file, though one override
// covers them all.
int readSettingInt(const QString &key, int defaultValue)
{
    return readProgramIniInt(intSettingsSection, key, defaultValue);
}

void writeSettingInt(const QString &key, int value)
{
    writeProgramIniInt(intSettingsSection, key, value);
}

bool readSettingBool(const QString &key, bool defaultValue)
{
    return readProgramIniBool(boolSettingsSection, key, defaultValue);
}

void writeSettingBool(const QString &key, bool value)
{
    writeProgramIniBool(boolSettingsSection, key, value);
}

QString readSettingText(const QString &key, const QString &defaultValue)
{
    return readProgramIniText(textSettingsSection, key, defaultValue);
}

void writeSettingText(const QString &key, const QString &value)
{
    writeProgramIniText(textSettingsSection, key, value);
}

// A second call for the same key, in whatever case, replaces the earlier value.
void setProgramIniOverride(const QString &key, const QString &value)
{
    programIniOverrides.insert(key.toCaseFolded(), value);
}

void clearProgramIniOverrides()
{
    programIniOverrides.clear();
}

namespace {

// The order must match the members of WindowPlacement and the value arrays in loadWindowPlacement
// and saveWindowPlacement, which pair them by index.
const QString placementKeys[] = {QStringLiteral("Left"), QStringLiteral("Top"), QStringLiteral("Width"),
                                 QStringLiteral("Height")};

} // namespace

QString propertiesStoreFile(const QString &folder)
{
    const QString place = folder.isEmpty() ? programSubFolder(QStringLiteral("Ini")) : folder;
    return withSlash(place) + QStringLiteral("zolProperties.ini");
}

bool loadWindowPlacement(const QString &file, const QString &owner, WindowPlacement &placement)
{
    int values[4];
    for (int i = 0; i < 4; ++i) {
        // A missing key becomes an empty text, which textToInt rejects, so missing and malformed
        // values end the same way.
        const std::optional<int> value = textToInt(readValue(file, owner, placementKeys[i]).value_or(QString()));
        if (!value)
            return false;
        values[i] = *value;
    }
    placement = {values[0], values[1], values[2], values[3]};
    return true;
}

// Nothing of the old file is read, so sections of other owners are gone afterwards.
void saveWindowPlacement(const QString &file, const QString &owner, const WindowPlacement &placement)
{
    if (hasLineBreak(owner))
        failWrite(file, translate("un nom de section ou de clé contient un saut de ligne"));
    const int values[4] = {placement.left, placement.top, placement.width, placement.height};
    QByteArray bytes = '[' + textToAnsi(owner) + "]\r\n";
    for (int i = 0; i < 4; ++i)
        bytes += textToAnsi(placementKeys[i]) + '=' + QByteArray::number(values[i]) + "\r\n";
    saveFileAtomically(file, bytes);
}

} // namespace zolen
