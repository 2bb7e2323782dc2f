/*
 * Builds a byte stream of records from calls in a fixed order: beginRecord, the fields, endRecord.
 * Fields claim their bytes through grow, which calls makeRoom when the buffer's size is exceeded.
 * used and recordStart count from the buffer's start, while callers' offsets also include the
 * drained bytes.
 */
#include "RecordStream.h"

#include "text/TextHelpers.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace zolen {

RecordStream::RecordStream(qsizetype expectedBytes)
{
    buffer.reserve(expectedBytes);
}

RecordStream::RecordStream(QByteArray &&room) : buffer(std::move(room))
{
    // Size zero, capacity kept: the first grow must reach makeRoom, which sets the room pointer,
    // still null here.
    buffer.resize(0);
}

QByteArray RecordStream::takeBytes()
{
    buffer.resize(used);
    used = 0;
    room = nullptr;
    return std::move(buffer);
}

RecordStream::RecordStream(qsizetype drainSize, Drain drain) : drainSize(drainSize), drain(std::move(drain))
{
    // A record begins with fewer than drainSize bytes held, so the largest one, header included,
    // fits without reallocating.
    buffer.reserve(drainSize + maxRecordData + 4);
}

void RecordStream::beginRecord(quint16 type)
{
    recordStart = used;
    u16(type);
    u16(0); // the length, filled in by endRecord
}

void RecordStream::endRecord()
{
    const qsizetype length = recordDataSize();
    // A negative recordStart means no record is open.
    if (recordStart < 0 || length > maxRecordData)
        throw Error(fillFormat(QStringLiteral("BIFF record of %d bytes"), {length}));
    qToLittleEndian<quint16>(static_cast<quint16>(length), room + recordStart + 2);
    recordStart = -1;
    // Draining waits until the length is filled in, as drained bytes can't be patched.
    if (drain && used >= drainSize)
        finish();
}

void RecordStream::finish()
{
    if (!drain || used == 0)
        return;
    // The view is valid only during the call: the next record overwrites these bytes.
    drain(QByteArrayView(room, used));
    drained += used;
    used = 0;
}

void RecordStream::makeRoom(qsizetype count)
{
    // The room reserved first, then doubling steps.
    const qsizetype needed = used + count;
    // With 5000 bytes needed and a capacity of 4096, the size becomes 10000.
    buffer.resize(needed <= buffer.capacity() ? buffer.capacity() : std::max<qsizetype>(2 * needed, 4096));
    room = buffer.data();
}

void RecordStream::characters(QStringView text, bool wide)
{
    char *out = grow(text.size() * (wide ? 2 : 1));
    for (QChar c : text) {
        const char16_t unit = c.unicode();
        if (wide) {
            qToLittleEndian<quint16>(unit, out);
            out += 2;
        } else {
            *out++ = static_cast<char>(unit);
        }
    }
}

void RecordStream::shortString(QStringView text)
{
    const bool wide = needsWideCharacters(text);
    u8(static_cast<quint8>(text.size()));
    u8(wide ? 1 : 0);
    characters(text, wide);
}

void RecordStream::unicodeString(QStringView text)
{
    const bool wide = needsWideCharacters(text);
    u16(static_cast<quint16>(text.size()));
    u8(wide ? 1 : 0);
    characters(text, wide);
}

void RecordStream::patchU16(qsizetype offset, quint16 value)
{
    // With 900 bytes drained, stream offset 1000 is buffer byte 100.
    qToLittleEndian(value, room + offset - drained);
}

void RecordStream::patchU32(qsizetype offset, quint32 value)
{
    qToLittleEndian(value, room + offset - drained);
}

bool needsWideCharacters(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() > 0xFF)
            return true;
    return false;
}

} // namespace zolen
