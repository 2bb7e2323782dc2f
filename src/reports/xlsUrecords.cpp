/*
 * Builds BIFF records in one growing byte buffer, little-endian whatever the host. A record is
 * opened by beginRecord, filled by the value writers and closed by endRecord, which goes back to
 * fill in the length. New bytes get their room from grow, while the patch functions overwrite
 * bytes that were written earlier.
 */
#include "xlsUrecords.h"

#include "common/utiUStrings.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

XlsRecordStream::XlsRecordStream(qsizetype expectedBytes)
{
    buffer.reserve(expectedBytes);
}

void XlsRecordStream::beginRecord(quint16 type)
{
    recordStart = used;
    u16(type);
    u16(0); // the length, filled in by endRecord
}

void XlsRecordStream::endRecord()
{
    const qsizetype length = recordDataSize();
    if (recordStart < 0 || length > XlsMaxRecordData)
        throw EZolError(Format(QStringLiteral("BIFF record of %d bytes"), {length}));
    qToLittleEndian<quint16>(static_cast<quint16>(length), buffer.data() + recordStart + 2);
    // -1 marks that no record is open, so a second endRecord without a new beginRecord raises.
    recordStart = -1;
}

char *XlsRecordStream::grow(qsizetype count)
{
    const qsizetype at = used;
    // Doubling beyond the need keeps reallocations few. The returned pointer holds only until the
    // next grow, which may move the buffer.
    if (buffer.size() < at + count)
        buffer.resize(std::max<qsizetype>(2 * (at + count), 4096));
    used = at + count;
    return buffer.data() + at;
}

void XlsRecordStream::u16(quint16 value)
{
    qToLittleEndian(value, grow(2));
}

void XlsRecordStream::u32(quint32 value)
{
    qToLittleEndian(value, grow(4));
}

void XlsRecordStream::f64(double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian(bits, grow(8));
}

void XlsRecordStream::characters(QStringView text, bool wide)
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

void XlsRecordStream::shortString(QStringView text)
{
    const bool wide = XlsNeedsWideCharacters(text);
    // The count takes one byte, so the text may have at most 255 UTF-16 units.
    u8(static_cast<quint8>(text.size()));
    u8(wide ? 1 : 0);
    characters(text, wide);
}

void XlsRecordStream::patchU16(qsizetype offset, quint16 value)
{
    qToLittleEndian(value, buffer.data() + offset);
}

void XlsRecordStream::patchU32(qsizetype offset, quint32 value)
{
    qToLittleEndian(value, buffer.data() + offset);
}

bool XlsNeedsWideCharacters(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() > 0xFF)
            return true;
    return false;
}
