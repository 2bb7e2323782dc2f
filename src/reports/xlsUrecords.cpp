#include "xlsUrecords.h"

#include "common/utiUStrings.h"

#include <QtEndian>
#include <cstring>

XlsRecordStream::XlsRecordStream(qsizetype expectedBytes)
{
    buffer.reserve(expectedBytes);
}

void XlsRecordStream::beginRecord(quint16 type)
{
    recordStart = buffer.size();
    u16(type);
    u16(0);
}

void XlsRecordStream::endRecord()
{
    const qsizetype length = recordDataSize();
    if (recordStart < 0 || length > XlsMaxRecordData)
        throw EZolError(Format(QStringLiteral("BIFF record of %d bytes"), {length}));
    qToLittleEndian<quint16>(static_cast<quint16>(length), buffer.data() + recordStart + 2);
    recordStart = -1;
}

void XlsRecordStream::u16(quint16 value)
{
    char raw[2];
    qToLittleEndian(value, raw);
    buffer.append(raw, 2);
}

void XlsRecordStream::u32(quint32 value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    buffer.append(raw, 4);
}

void XlsRecordStream::f64(double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    char raw[8];
    qToLittleEndian(bits, raw);
    buffer.append(raw, 8);
}

void XlsRecordStream::characters(QStringView text, bool wide)
{
    const qsizetype start = buffer.size();
    buffer.resize(start + text.size() * (wide ? 2 : 1));
    char *out = buffer.data() + start;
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
