// The INI reader on any bytes: every listed key reads as text, integer and boolean, and a
// write of one key changes that key's value and no other key's, or is refused with a message.
// Input: the value to write up to the first line feed, then the file.
#include "settings/IniFile.h"

#include "FuzzSupport.h"

#include "text/Error.h"
#include "text/TextFiles.h"

#include <QHash>

using namespace zolen;
using namespace zolen::fuzz;

namespace {

// The first section name of the file, as a section line gives it; "S" when there is none.
QString firstSection(const QByteArray &bytes)
{
    for (const QByteArray &line : bytes.split('\n')) {
        const QByteArray text = line.trimmed();
        if (text.startsWith('[')) {
            const qsizetype close = text.indexOf(']');
            return ansiToText(text.mid(1, close < 0 ? -1 : close - 1).trimmed());
        }
    }
    return QStringLiteral("S");
}

// What a read gives back for a written value: the blanks of a key line dropped, one pair of
// equal quotes removed, cut to 2047 characters; characters outside the code page as "?".
QString readBackOf(const QString &value)
{
    QString text = ansiToText(textToAnsi(value));
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f'; };
    while (!text.isEmpty() && blank(text.front()))
        text.remove(0, 1);
    while (!text.isEmpty() && blank(text.back()))
        text.chop(1);
    if (text.size() >= 2 && text.front() == text.back() && (text.front() == u'"' || text.front() == u'\''))
        text = text.sliced(1, text.size() - 2);
    return text.left(2047);
}

QHash<QString, QString> valuesOf(const QString &file, const QString &section, const QStringList &keys)
{
    QHash<QString, QString> values;
    for (const QString &key : keys)
        if (!values.contains(key.toCaseFolded()))
            values.insert(key.toCaseFolded(), readIniText(file, section, key, QStringLiteral("<none>")));
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString file = fuzzHome() + QStringLiteral("/fuzz.ini");
    FuzzInput input(data, size);
    const quint8 choice = input.byte();
    const QString value = ansiToText(input.takeUntil('\n'));
    const QByteArray bytes = input.rest();
    writeBytes(file, bytes);

    const QString section = firstSection(bytes);
    QStringList keys;
    readIniSectionKeys(file, section, keys);
    for (const QString &key : keys) {
        readIniInt(file, section, key, 7);
        readIniBool(file, section, key, true);
    }
    WindowPlacement placement;
    loadWindowPlacement(file, section, placement);

    const QString key = keys.isEmpty() ? QStringLiteral("k") : keys.at(choice % keys.size());
    const QHash<QString, QString> before = valuesOf(file, section, keys);
    try {
        writeIniText(file, section, key, value);
    } catch (const Error &) {
        require(readBytes(file) == bytes, "a refused write leaves the file as it was");
        return 0;
    }
    require(readIniText(file, section, key, QString()) == readBackOf(value), "the written value reads back");
    const QHash<QString, QString> after = valuesOf(file, section, keys);
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (it.key() != key.toCaseFolded())
            require(after.value(it.key()) == it.value(), "a write changes no other key");
    QStringList keysAfter;
    readIniSectionKeys(file, section, keysAfter);
    require(keysAfter.mid(0, keys.size()) == keys, "the keys before stay in their order");
    return 0;
}
