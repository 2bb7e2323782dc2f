#include "XmlStream.h"

#include <QChar>

#include <algorithm>
#include <array>
#include <charconv>

namespace zolen {

namespace {

// A text is escaped a slice at a time, with room for each of its units at its longest
// (_xHHHH_, seven bytes); a surrogate pair that a slice ends in is taken whole (four bytes).
constexpr qsizetype sliceUnits = 4096;
constexpr qsizetype longestEscape = 7;

// ASCII characters written as they are.
constexpr std::array<bool, 128> plainCharacters = [] {
    std::array<bool, 128> plain{};
    for (int c = 0x20; c < 0x80; ++c)
        plain[size_t(c)] = c != '&' && c != '<' && c != '>' && c != '"' && c != '_';
    return plain;
}();

char *put(char *out, std::string_view bytes)
{
    std::memcpy(out, bytes.data(), bytes.size());
    return out + bytes.size();
}

char *putHexEscape(char *out, char16_t unit)
{
    static const char digits[] = "0123456789ABCDEF";
    *out++ = '_';
    *out++ = 'x';
    for (int shift = 12; shift >= 0; shift -= 4)
        *out++ = digits[(unit >> shift) & 0xF];
    *out++ = '_';
    return out;
}

bool isHexDigit(char16_t unit)
{
    return (unit >= '0' && unit <= '9') || (unit >= 'A' && unit <= 'F') || (unit >= 'a' && unit <= 'f');
}

// Whether what the unit at is written as begins with an underscore: an underscore, or an
// _xHHHH_ escape (a control character but tab, line feed and carriage return, a lone
// surrogate, U+FFFE, U+FFFF). Called past a hex digit, where a low surrogate is lone.
bool writtenFromUnderscore(QStringView text, qsizetype at)
{
    const char16_t unit = text[at].unicode();
    if (unit == u'_' || unit >= 0xFFFE || QChar::isLowSurrogate(unit))
        return true;
    if (unit < 0x20)
        return unit != u'\t' && unit != u'\n' && unit != u'\r';
    return QChar::isHighSurrogate(unit) && (at + 1 >= text.size() || !QChar::isLowSurrogate(text[at + 1].unicode()));
}

// Whether the underscore at, written as it is, would be read as the start of an _xHHHH_
// escape: "xHHHH" follows, and then what is written from an underscore too.
bool readsAsEscape(QStringView text, qsizetype at)
{
    if (at + 6 >= text.size() || text[at + 1] != u'x' || !writtenFromUnderscore(text, at + 6))
        return false;
    for (qsizetype i = at + 2; i < at + 6; ++i)
        if (!isHexDigit(text[i].unicode()))
            return false;
    return true;
}

} // namespace

XmlStream::XmlStream() = default;

XmlStream::XmlStream(qsizetype bufferSize, Drain drain) : drain(std::move(drain))
{
    buffer.resize(bufferSize);
    room = buffer.data();
    capacity = bufferSize;
}

void XmlStream::makeRoom(qsizetype count)
{
    if (drain && used > 0) {
        drain(QByteArrayView(room, used));
        used = 0;
    }
    if (capacity - used < count) {
        // A keeping stream doubles; a draining one grows only as far as one reservation asks.
        buffer.resize(drain ? count : std::max(used + count, 2 * capacity + 4096));
        room = buffer.data();
        capacity = buffer.size();
    }
}

void XmlStream::finish()
{
    if (drain && used > 0)
        drain(QByteArrayView(room, used));
    used = 0;
}

void XmlStream::number(double value)
{
    char *at = reserve(32);
    used += std::to_chars(at, at + 32, value).ptr - at;
}

void XmlStream::integer(qint64 value)
{
    char *at = reserve(24);
    used += std::to_chars(at, at + 24, value).ptr - at;
}

void XmlStream::escape(QStringView text, bool inAttribute)
{
    const char16_t *units = text.utf16();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size;) {
        const qsizetype end = std::min(size, i + sliceUnits);
        char *const start = reserve((end - i) * longestEscape);
        char *out = start;
        for (; i < end; ++i) {
            const char16_t unit = units[i];
            if (unit < 0x80) {
                if (plainCharacters[unit]) {
                    *out++ = char(unit);
                    continue;
                }
                switch (unit) {
                case u'&':
                    out = put(out, "&amp;");
                    break;
                case u'<':
                    out = put(out, "&lt;");
                    break;
                case u'>':
                    out = put(out, "&gt;");
                    break;
                case u'"':
                    out = put(out, "&quot;");
                    break;
                case u'_':
                    if (readsAsEscape(text, i))
                        out = putHexEscape(out, unit);
                    else
                        *out++ = '_';
                    break;
                case u'\r':
                    out = put(out, "&#13;");
                    break;
                case u'\t':
                    out = inAttribute ? put(out, "&#9;") : put(out, "\t");
                    break;
                case u'\n':
                    out = inAttribute ? put(out, "&#10;") : put(out, "\n");
                    break;
                default:  // the other control characters
                    out = putHexEscape(out, unit);
                    break;
                }
            } else if (unit < 0x800) {
                *out++ = char(0xC0 | (unit >> 6));
                *out++ = char(0x80 | (unit & 0x3F));
            } else if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(units[i + 1])) {
                const char32_t code = QChar::surrogateToUcs4(unit, units[++i]);
                *out++ = char(0xF0 | (code >> 18));
                *out++ = char(0x80 | ((code >> 12) & 0x3F));
                *out++ = char(0x80 | ((code >> 6) & 0x3F));
                *out++ = char(0x80 | (code & 0x3F));
            } else if (QChar::isSurrogate(unit) || unit >= 0xFFFE) {
                out = putHexEscape(out, unit);
            } else {
                *out++ = char(0xE0 | (unit >> 12));
                *out++ = char(0x80 | ((unit >> 6) & 0x3F));
                *out++ = char(0x80 | (unit & 0x3F));
            }
        }
        used += out - start;
    }
}

} // namespace zolen
