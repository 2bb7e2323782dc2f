#pragma once
// The XML of an .xlsx part as UTF-8 bytes: markup as given, texts escaped, numbers printed
// exactly. A draining stream hands its bytes on whenever its buffer fills, so a sheet of
// any size goes out through a small buffer.
#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>
#include <QtGlobal>

#include <cstring>
#include <functional>
#include <string_view>

namespace zolen {

class XmlStream {
public:
    using Drain = std::function<void(QByteArrayView bytes)>;

    // Keeps every byte (bytes() gives them).
    XmlStream();
    // Hands the bytes to drain, in order, whenever the buffer is full, and at finish(). The
    // buffer holds bufferSize bytes, or the room one text slice asks for when that is more.
    XmlStream(qsizetype bufferSize, Drain drain);
    XmlStream(const XmlStream &) = delete;
    XmlStream &operator=(const XmlStream &) = delete;

    void markup(std::string_view bytes)
    {
        std::memcpy(reserve(qsizetype(bytes.size())), bytes.data(), bytes.size());
        used += qsizetype(bytes.size());
    }
    // Text between tags, and the text of an attribute value between double quotes. & < > "
    // become entities and a carriage return a character reference (a reader would turn it
    // into a line feed); tabs and line feeds stay as they are in a text, and become
    // references in an attribute (a reader would turn them into spaces). What XML 1.0
    // cannot hold at all (other control characters, a lone surrogate, U+FFFE, U+FFFF) is
    // written _xHHHH_, the spreadsheet files' own escape; an underscore that would read as
    // the start of one is escaped alike (_x005F_).
    void text(QStringView text) { escape(text, false); }
    void attribute(QStringView text) { escape(text, true); }
    // The shortest decimal that reads back as exactly the same double (finite).
    void number(double value);
    void integer(qint64 value);

    // Room for count more bytes at the end, valid until the next call; advance() then
    // counts the bytes written there. A draining stream may hand its bytes on first.
    char *reserve(qsizetype count)
    {
        if (capacity - used < count)
            makeRoom(count);
        return room + used;
    }
    void advance(qsizetype count) { used += count; }

    // The bytes of a stream that keeps them.
    QByteArray bytes() const { return buffer.first(used); }
    // Hands on what is left (a draining stream).
    void finish();

private:
    void makeRoom(qsizetype count);
    void escape(QStringView text, bool inAttribute);

    QByteArray buffer;
    char *room = nullptr;  // buffer's bytes
    qsizetype used = 0;
    qsizetype capacity = 0;
    Drain drain;
};

} // namespace zolen
