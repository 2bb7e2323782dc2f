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
constexpr quint16 recordFormat = 0x041E;
constexpr quint16 recordSupBook = 0x01AE;
constexpr quint16 recordExternSheet = 0x0017;
constexpr quint16 recordName = 0x0018;

// Font index 4 does not exist: the sixth FONT record is font 6.
constexpr quint16 plainFont = 0;
constexpr quint16 boldFont = 6;
constexpr quint16 generalNumberFormat = 0;
constexpr quint16 textNumberFormat = 49; // built-in "@"
// Formats of the file's own are numbered from 164: the amount, then 1 to maxIdDigits digits.
constexpr quint16 amountNumberFormat = 164;

// The number formats of the cell XFs of one font, in the order of cellStyleSlot.
std::vector<quint16> cellNumberFormats()
{
    std::vector<quint16> formats{generalNumberFormat, textNumberFormat, amountNumberFormat};
    for (int digits = 1; digits <= maxIdDigits; ++digits)
        formats.push_back(quint16(amountNumberFormat + digits));
    return formats;
}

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

void writeFormat(RecordStream &stream, quint16 index, const NumberFormat &format)
{
    stream.beginRecord(recordFormat); // FORMAT: a number format of the file's own and its code
    stream.u16(index);
    stream.unicodeString(numberFormatCode(format));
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

// An area of a sheet in a formula, as absolute references: tArea3d, the sheet through
// its EXTERNSHEET entry, first and last row, first and last column.
void writeArea(RecordStream &stream, quint16 sheetEntry, int firstRow, int lastRow, int firstColumn, int lastColumn)
{
    stream.u8(0x3B);
    stream.u16(sheetEntry);
    stream.u16(quint16(firstRow));
    stream.u16(quint16(lastRow));
    stream.u16(quint16(firstColumn));
    stream.u16(quint16(lastColumn));
}

// Each sheet's print titles are its built-in name Print_Titles, whose formula refers to the
// sheet through an EXTERNSHEET entry of this workbook's own.
void writePrintTitles(RecordStream &stream, const std::vector<PrintTitles> &titles)
{
    std::vector<quint16> titled;
    for (size_t sheet = 0; sheet < titles.size(); ++sheet)
        if (titles[sheet].row >= 0 || titles[sheet].columns > 0)
            titled.push_back(quint16(sheet));
    if (titled.empty())
        return;

    stream.beginRecord(recordSupBook); // SUPBOOK: the references that follow are to this workbook's sheets
    stream.u16(quint16(titles.size()));
    stream.u16(0x0401);
    stream.endRecord();

    stream.beginRecord(recordExternSheet); // EXTERNSHEET: one entry per titled sheet
    stream.u16(quint16(titled.size()));
    for (const quint16 sheet : titled) {
        stream.u16(0);
        stream.u16(sheet);
        stream.u16(sheet);
    }
    stream.endRecord();

    constexpr int lastRow = 0xFFFF;
    constexpr int lastColumn = 0xFF;
    constexpr int areaBytes = 11;
    for (size_t entry = 0; entry < titled.size(); ++entry) {
        const PrintTitles &title = titles[titled[entry]];
        const bool both = title.row >= 0 && title.columns > 0;
        stream.beginRecord(recordName); // NAME: the built-in Print_Titles of one sheet, its areas as a formula
        stream.u16(0x0020);
        stream.u8(0);
        stream.u8(1);
        stream.u16(quint16(both ? 3 + 2 * areaBytes + 1 : areaBytes));
        stream.u16(0);
        stream.u16(quint16(titled[entry] + 1));
        stream.zeros(4);
        stream.u8(0);
        stream.u8(0x07);
        if (both) {
            stream.u8(0x29); // the two areas as one list
            stream.u16(quint16(2 * areaBytes + 1));
        }
        if (title.columns > 0)
            writeArea(stream, quint16(entry), 0, lastRow, 0, title.columns - 1);
        if (title.row >= 0)
            writeArea(stream, quint16(entry), title.row, title.row, 0, lastColumn);
        if (both)
            stream.u8(0x10);
        stream.endRecord();
    }
}

} // namespace

QByteArray writeGlobals(const QStringList &captions, const std::vector<qsizetype> &sheetSizes,
                        const std::vector<PrintTitles> &titles, const SharedStringTable &strings)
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

    writeFormat(stream, amountNumberFormat, amountFormat());
    for (int digits = 1; digits <= maxIdDigits; ++digits)
        writeFormat(stream, quint16(amountNumberFormat + digits), digitsFormat(digits));

    writeXf(stream, plainFont, generalNumberFormat, 0xFFF5, 0x00); // the "Normal" style
    for (int i = 1; i < defaultCellXf; ++i)
        writeXf(stream, plainFont, generalNumberFormat, 0xFFF5, 0xF4);
    for (const quint16 font : {plainFont, boldFont})
        for (const quint16 format : cellNumberFormats())
            writeXf(stream, font, format, 0x0001,
                    (font != plainFont ? 0x08 : 0) | (format != generalNumberFormat ? 0x04 : 0));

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

    writePrintTitles(stream, titles);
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
