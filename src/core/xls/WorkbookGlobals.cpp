#include "WorkbookGlobals.h"

namespace zolen {

namespace {

constexpr quint16 recordCodePage = 0x0042;
constexpr quint16 recordWindow1 = 0x003D;
constexpr quint16 recordHideObj = 0x008D;
constexpr quint16 recordDateMode = 0x0022;
constexpr quint16 recordFont = 0x0031;
constexpr quint16 recordXf = 0x00E0;
constexpr quint16 recordStyle = 0x0293;
constexpr quint16 recordBoundSheet = 0x0085;
constexpr quint16 recordCountry = 0x008C;

// Font index 4 does not exist: the sixth FONT record is font 6.
constexpr quint16 plainFont = 0;
constexpr quint16 boldFont = 6;
constexpr quint16 generalNumberFormat = 0;
constexpr quint16 textNumberFormat = 49; // built-in "@"

// XF 0-14 are the built-in style XFs, 15 (defaultCellXf) the default cell format, then ours.
struct CellXf {
    quint16 font;
    quint16 format;
};
// In order from XF 15: default, text, bold, bold text (see cellFormatIndex).
constexpr CellXf cellXfs[] = {
    {plainFont, generalNumberFormat}, {plainFont, textNumberFormat}, {boldFont, generalNumberFormat}, {boldFont, textNumberFormat}};

void writeFont(RecordStream &stream, quint16 weight)
{
    stream.beginRecord(recordFont); // FONT: 10 pt Arial, automatic colour
    stream.u16(200);
    stream.u16(0);
    stream.u16(0x7FFF);
    stream.u16(weight);
    stream.u16(0);
    stream.u8(0);
    stream.u8(0);
    stream.u8(0);
    stream.u8(0);
    stream.shortString(u"Arial");
    stream.endRecord();
}

void writeXf(RecordStream &stream, quint16 font, quint16 format, quint16 protectionAndParent, quint8 usedFlags)
{
    stream.beginRecord(recordXf); // XF: font, number format, bottom-aligned, no border, default colours
    stream.u16(font);
    stream.u16(format);
    stream.u16(protectionAndParent);
    stream.u8(0x20);
    stream.u8(0);
    stream.u8(0);
    stream.u8(usedFlags);
    stream.zeros(8);
    stream.u16(0x20C0);
    stream.endRecord();
}

} // namespace

QByteArray writeGlobals(const QStringList &captions, const std::vector<qsizetype> &sheetSizes,
                           const SharedStringTable &strings)
{
    RecordStream stream(4096);
    writeBof(stream, 0x0005);

    stream.beginRecord(recordCodePage); // CODEPAGE: texts are UTF-16
    stream.u16(1200);
    stream.endRecord();

    stream.beginRecord(recordWindow1); // WINDOW1: window size, scroll bars and tabs, first sheet active
    stream.u16(0x01E0);
    stream.u16(0x005A);
    stream.u16(0x3FCF);
    stream.u16(0x2A4E);
    stream.u16(0x0038);
    stream.u16(0);
    stream.u16(0);
    stream.u16(1);
    stream.u16(0x0258);
    stream.endRecord();

    stream.beginRecord(recordHideObj); // HIDEOBJ: objects shown
    stream.u16(0);
    stream.endRecord();

    stream.beginRecord(recordDateMode); // DATEMODE: dates count from 1900
    stream.u16(0);
    stream.endRecord();

    for (int i = 0; i < 5; ++i)
        writeFont(stream, 400);
    writeFont(stream, 700);

    writeXf(stream, plainFont, generalNumberFormat, 0xFFF5, 0x00); // the "Normal" style
    for (int i = 1; i < defaultCellXf; ++i)
        writeXf(stream, plainFont, generalNumberFormat, 0xFFF5, 0xF4);
    for (const CellXf &xf : cellXfs)
        writeXf(stream, xf.font, xf.format, 0x0001,
                (xf.font != plainFont ? 0x08 : 0) | (xf.format != generalNumberFormat ? 0x04 : 0));

    stream.beginRecord(recordStyle); // STYLE: built-in "Normal" on XF 0
    stream.u16(0x8000);
    stream.u8(0);
    stream.u8(0xFF);
    stream.endRecord();

    std::vector<qsizetype> offsetFields;
    for (const QString &caption : captions) {
        stream.beginRecord(recordBoundSheet); // BOUNDSHEET: sheet offset (filled in below), visible worksheet, name
        offsetFields.push_back(stream.size());
        stream.u32(0);
        stream.u8(0);
        stream.u8(0);
        stream.shortString(caption);
        stream.endRecord();
    }

    stream.beginRecord(recordCountry); // COUNTRY: default and system country
    stream.u16(33);
    stream.u16(33);
    stream.endRecord();

    strings.write(stream);
    writeEof(stream);

    qsizetype offset = stream.size();
    for (size_t i = 0; i < offsetFields.size(); ++i) {
        stream.patchU32(offsetFields[i], static_cast<quint32>(offset));
        offset += sheetSizes[i];
    }
    return stream.bytes();
}

} // namespace zolen
