#pragma once
// BIFF8 record stream: records are appended to a buffer, little-endian, each header's
// length filled in when the record ends. A stream that drains hands its bytes on between
// records and reuses its buffer, so a sheet of any size goes out through a small one.
#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>
#include <QtEndian>
#include <QtGlobal>

#include <cstring>
#include <functional>

namespace zolen {

// The largest record body BIFF8 allows; longer data goes on in CONTINUE records.
constexpr qsizetype maxRecordData = 8224;

class RecordStream {
public:
    using Drain = std::function<void(QByteArrayView bytes)>;

    // Keeps every byte (bytes() gives them).
    explicit RecordStream(qsizetype expectedBytes = 0);
    // Keeps every byte in the buffer given, reusing its room (takeBytes() gives it back).
    explicit RecordStream(QByteArray &&room);
    // Hands the bytes to drain, in order, once drainSize of them have gathered at the end
    // of a record, and at finish(); size() and the offsets still count every byte.
    RecordStream(qsizetype drainSize, Drain drain);
    RecordStream(const RecordStream &) = delete;
    RecordStream &operator=(const RecordStream &) = delete;

    void beginRecord(quint16 type);
    // Raises Error when the body outgrew maxRecordData (a writer fault, never user data).
    void endRecord();
    // Bytes of the current record's body.
    qsizetype recordDataSize() const { return used - recordStart - 4; }
    // Offset of the current record's header in the stream.
    qsizetype recordOffset() const { return drained + recordStart; }

    void u8(quint8 value) { *grow(1) = static_cast<char>(value); }
    void u16(quint16 value) { qToLittleEndian(value, grow(2)); }
    void u32(quint32 value) { qToLittleEndian(value, grow(4)); }
    void f64(double value)
    {
        quint64 bits;
        std::memcpy(&bits, &value, sizeof bits);
        qToLittleEndian(bits, grow(8));
    }
    void zeros(qsizetype count) { std::memset(grow(count), 0, count); }
    // UTF-16 code units, one byte each ("compressed", only when every unit fits) or two.
    void characters(QStringView text, bool wide);
    // A ShortXLUnicodeString: 8-bit length, flags, characters (sheet and font names).
    void shortString(QStringView text);
    // An XLUnicodeString: 16-bit length, flags, characters (number formats, page headers).
    void unicodeString(QStringView text);

    // Offsets still in the buffer only (never drained yet).
    void patchU16(qsizetype offset, quint16 value);
    void patchU32(qsizetype offset, quint32 value);
    qsizetype size() const { return drained + used; }
    // The bytes of a stream that keeps them.
    QByteArray bytes() const { return buffer.first(used); }
    // The same without a copy; the stream is empty afterwards.
    QByteArray takeBytes();
    // Hands on what is left (a draining stream).
    void finish();

private:
    // Room for count more bytes at the end; the pointer is valid until the next growth.
    // Every field passes here: the common case stays inline.
    char *grow(qsizetype count)
    {
        if (used + count > buffer.size())
            makeRoom(count);
        char *at = room + used;
        used += count;
        return at;
    }
    void makeRoom(qsizetype count);

    // Grown in doubling steps ahead of use: resizing at every field cost more than the fields.
    QByteArray buffer;
    char *room = nullptr;  // buffer's bytes
    qsizetype used = 0;
    qsizetype recordStart = -1;
    qsizetype drained = 0;   // bytes handed on
    qsizetype drainSize = 0;
    Drain drain;
};

// True when a character above U+00FF asks for the UTF-16 form.
bool needsWideCharacters(QStringView text);

} // namespace zolen
