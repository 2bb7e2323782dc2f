#include "TextFiles.h"

#include "TextHelpers.h"
#include "Translate.h"

#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <cstring>

namespace zolen {

namespace {
const char *const codePage = "windows-1252";
}

namespace {

// A single-byte code page: every byte is one character, so each byte's character
// is taken from the codec once and whole files are decoded through the table.
const std::array<char16_t, 256> &ansiCharacters()
{
    static const std::array<char16_t, 256> characters = [] {
        std::array<char16_t, 256> table{};
        QStringDecoder decoder(codePage); // one codec for all: opening one is dear
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QString one = decoder(QByteArrayView(&byte, 1));
            table[b] = one.size() == 1 ? one[0].unicode() : char16_t(0xFFFD);
        }
        return table;
    }();
    return characters;
}

// Each byte's character as UTF-8: its length, then up to three bytes.
const std::array<std::array<char, 4>, 256> &ansiUtf8Sequences()
{
    static const std::array<std::array<char, 4>, 256> sequences = [] {
        std::array<std::array<char, 4>, 256> table{};
        for (int b = 0; b < 256; ++b) {
            const QByteArray utf8 = QString(QChar(ansiCharacters()[b])).toUtf8();
            table[b][0] = char(utf8.size());
            std::memcpy(table[b].data() + 1, utf8.constData(), size_t(utf8.size()));
        }
        return table;
    }();
    return sequences;
}

} // namespace

QString ansiToText(QByteArrayView bytes)
{
    QString text;
    ansiToText(bytes, text);
    return text;
}

void ansiToText(QByteArrayView bytes, QString &text)
{
    const std::array<char16_t, 256> &characters = ansiCharacters();
    text.resize(bytes.size());
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    const unsigned char *in = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    // Report files are mostly ASCII, whose bytes are their own characters: eight at a time.
    for (; i + 8 <= size; i += 8) {
        quint64 block;
        std::memcpy(&block, in + i, sizeof block);
        if (block & 0x8080808080808080ull) {
            for (qsizetype k = i; k < i + 8; ++k)
                out[k] = characters[in[k]];
        } else {
            for (qsizetype k = i; k < i + 8; ++k)
                out[k] = in[k];
        }
    }
    for (; i < size; ++i)
        out[i] = characters[in[i]];
}

char *writeAnsiAsUtf8(QByteArrayView bytes, char *out)
{
    const std::array<std::array<char, 4>, 256> &sequences = ansiUtf8Sequences();
    const unsigned char *in = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype size = bytes.size();
    const auto put = [&](unsigned char byte) {
        const std::array<char, 4> &sequence = sequences[byte];
        std::memcpy(out, sequence.data() + 1, 3); // within the room: each byte has three
        out += sequence[0];
    };
    qsizetype i = 0;
    // ASCII is its own UTF-8: eight bytes at a time where a block is all ASCII.
    for (; i + 8 <= size; i += 8) {
        quint64 block;
        std::memcpy(&block, in + i, sizeof block);
        if (block & 0x8080808080808080ull) {
            for (qsizetype k = i; k < i + 8; ++k)
                put(in[k]);
        } else {
            std::memcpy(out, &block, sizeof block);
            out += sizeof block;
        }
    }
    for (; i < size; ++i)
        put(in[i]);
    return out;
}

// Split on the bytes and decoded line by line: report files are read whole at every
// workbook build, and one pass spares the copy of the whole text.
QStringList ansiToLines(QByteArrayView bytes)
{
    QStringList lines;
    const char *data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype start = 0;
    while (start < size) {
        // The next LF by the fast byte search, then a CR only before it.
        const char *from = data + start;
        const char *lf = static_cast<const char *>(std::memchr(from, '\n', size_t(size - start)));
        const char *lineEnd = lf ? lf : data + size;
        const char *cr = static_cast<const char *>(std::memchr(from, '\r', size_t(lineEnd - from)));
        if (cr)
            lineEnd = cr;
        lines.append(ansiToText(QByteArrayView(from, lineEnd - from)));
        start = lineEnd - data + (cr && cr + 1 == lf ? 2 : 1);
    }
    return lines;
}

QByteArray textToAnsi(const QString &text)
{
    QStringEncoder encoder(codePage);
    QByteArray bytes = encoder(text);
    if (!encoder.hasError())
        return bytes;
    bytes.clear();
    for (const QChar c : text) {
        QStringEncoder single(codePage);
        const QByteArray one = single(QStringView(&c, 1));
        bytes += single.hasError() || one.size() != 1 ? QByteArray("?") : one;
    }
    return bytes;
}

// Unbuffered, because a buffered QSaveFile ignores a failing final flush and
// commits a truncated file; without commit the old file stays as it was.
void saveFileAtomically(const QString &file, const QByteArray &bytes)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || out.write(bytes) != bytes.size()
        || !out.commit())
        throw Error(cannotWriteMessage(file, out.errorString()));
}

QString cannotWriteMessage(const QString &file, const QString &reason)
{
    return withSystemReason(fillFormat(translate("Impossible d'écrire le fichier %s"), {file}), reason);
}

} // namespace zolen
