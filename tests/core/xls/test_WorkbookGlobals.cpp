/*
 * Checks the workbook-wide records that writeGlobals produces, byte for byte, without a file or a
 * spreadsheet reader. globalsOf calls the writer with generated sheet captions, recordsOf cuts the
 * returned bytes into records, and dataOf and firstIndexOf pick records by type number to compare
 * their contents and their order. One test ties the format records to the indexes that
 * cellFormatIndex returns. The other compares the records behind repeated print titles with bytes
 * put together by hand.
 */
#include "xls/WorkbookGlobals.h"

#include <QtEndian>

#include <gtest/gtest.h>
#include <map>

using namespace zolen;

namespace {

// One record without its 4-byte header, so the offsets used in the tests count from the first
// payload byte.
struct Record {
    quint16 type;
    QByteArray data;
};

std::vector<Record> recordsOf(const QByteArray &stream)
{
    std::vector<Record> records;
    // A header is a little-endian 16-bit type and a 16-bit payload length. The loop ends once
    // fewer than 4 bytes are left, so both reads stay inside the stream.
    for (qsizetype at = 0; at + 4 <= stream.size();) {
        const quint16 type = qFromLittleEndian<quint16>(stream.constData() + at);
        const quint16 length = qFromLittleEndian<quint16>(stream.constData() + at + 2);
        records.push_back({type, stream.mid(at + 4, length)});
        // The length leaves out the header: an 8-byte payload moves on by 12, and an empty one
        // still by 4, so the loop ends.
        at += 4 + length;
    }
    return records;
}

// Takes one entry per sheet; an entry of {} is a sheet without print titles.
std::vector<Record> globalsOf(const std::vector<PrintTitles> &titles)
{
    QStringList captions;
    for (size_t i = 0; i < titles.size(); ++i)
        captions << QStringLiteral("S%1").arg(i);
    SharedStringTable strings;
    return recordsOf(writeGlobals(captions, std::vector<qsizetype>(titles.size(), 100), titles, strings));
}

std::vector<QByteArray> dataOf(const std::vector<Record> &records, quint16 type)
{
    std::vector<QByteArray> found;
    for (const Record &record : records)
        if (record.type == type)
            found.push_back(record.data);
    return found;
}

// A missing type gives records.size(), so an EXPECT_LT with it on the left fails.
size_t firstIndexOf(const std::vector<Record> &records, quint16 type)
{
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].type == type)
            return i;
    return records.size();
}

CellStyle styled(bool bold, bool textFormat, NumberFormat number)
{
    CellStyle style;
    style.bold = bold;
    style.textFormat = textFormat;
    style.number = number;
    return style;
}

} // namespace

// FORMAT: the number formats of the file's own, from 164 on; XF: each cell style's font
// (0 plain, 6 bold) and number format (0 General, 49 text, or ours).
TEST(WorkbookGlobals, EveryCellStyleHasAFormatRecordOfItsNumberFormat)
{
    const std::vector<Record> records = globalsOf({{}});
    std::map<quint16, QString> formats;
    for (const QByteArray &data : dataOf(records, 0x041E)) {
        // Payload layout: format index at 0, character count at 2, flag byte at 4, characters from
        // 5. The size check holds only for one byte per character, hence the flag is asserted
        // first: "#,##0.00" has 8 characters and takes 13 bytes.
        const quint16 length = qFromLittleEndian<quint16>(data.constData() + 2);
        ASSERT_EQ(data[4], 0) << "compressed characters";
        ASSERT_EQ(data.size(), 5 + length);
        formats[qFromLittleEndian<quint16>(data.constData())] = QString::fromLatin1(data.mid(5));
    }
    std::map<quint16, QString> expected{{164, QStringLiteral("#,##0.00")}};
    // Each ID length has its own format of that many zeros: 4 digits give index 168 and "0000".
    for (int digits = 1; digits <= maxIdDigits; ++digits)
        expected[quint16(164 + digits)] = QString(digits, QLatin1Char('0'));
    EXPECT_EQ(formats, expected);
    EXPECT_LT(firstIndexOf(records, 0x041E), firstIndexOf(records, 0x00E0));

    const std::vector<QByteArray> xfs = dataOf(records, 0x00E0);
    // One block of cellXfsPerFont for the plain font and one for bold, on top of defaultCellXf.
    ASSERT_EQ(xfs.size(), size_t(defaultCellXf + 2 * cellXfsPerFont));
    struct Case {
        CellStyle style;
        quint16 font;
        quint16 format;
    };
    const Case cases[] = {
        {CellStyle(), 0, 0},
        {styled(false, true, {}), 0, 49},
        {styled(false, false, amountFormat()), 0, 164},
        {styled(false, false, digitsFormat(4)), 0, 168},
        {styled(false, false, digitsFormat(maxIdDigits)), 0, quint16(164 + maxIdDigits)},
        {styled(true, false, {}), 6, 0},
        {styled(true, false, amountFormat()), 6, 164},
        {styled(true, true, amountFormat()), 6, 49},  // the text format wins
        {styled(true, false, digitsFormat(1)), 6, 165},
    };
    for (const Case &test : cases) {
        // The index must match the order in which writeGlobals emitted the XF records; the range
        // check comes before it is used.
        const quint16 index = cellFormatIndex(test.style);
        ASSERT_LT(index, xfs.size());
        const QByteArray &xf = xfs[index];
        EXPECT_EQ(qFromLittleEndian<quint16>(xf.constData()), test.font) << index;
        EXPECT_EQ(qFromLittleEndian<quint16>(xf.constData() + 2), test.format) << index;
        EXPECT_EQ(qFromLittleEndian<quint16>(xf.constData() + 4), 0x0001) << "a locked cell XF of the Normal style";
        // Set where the XF differs from the Normal style: 0x04 its number format, 0x08 its font.
        EXPECT_EQ(quint8(xf[9]), (test.font ? 0x08 : 0) | (test.format ? 0x04 : 0)) << index;
    }
}

// SUPBOOK (this workbook's own sheets), EXTERNSHEET (one entry per titled sheet), then per
// titled sheet its built-in name Print_Titles (07): flags, key, name length, formula
// length, sheet + 1, the name, and the formula: the title columns and row as absolute
// areas (tArea3d), both joined into a list (tMemFunc ... tList).
TEST(WorkbookGlobals, PrintTitlesAreBuiltInNamesOfTheirSheets)
{
    // Each pair is the title row, counted from 0, and the number of title columns. -1 means no row
    // and 0 no columns, so the second sheet alone is untitled. The last pair takes both limits of
    // the format.
    const std::vector<Record> records = globalsOf({{3, 2}, {}, {0, 0}, {-1, 2}, {65535, 256}});
    // The count covers all five sheets, titled or not.
    EXPECT_EQ(dataOf(records, 0x01AE), std::vector<QByteArray>{QByteArray::fromHex("05000104")});
    // Four entries for sheets 0, 2, 3 and 4. Sheet 1 is skipped, so from there on an entry's index
    // differs from its sheet's: sheet 2 is entry 1.
    EXPECT_EQ(dataOf(records, 0x0017),
              std::vector<QByteArray>{QByteArray::fromHex("0400" "000000000000" "000002000200" "000003000300"
                                                          "000004000400")});
    // The areas refer to EXTERNSHEET entries, while the record's own sheet field counts sheets
    // from 1. One area takes 11 bytes (0B). Two areas and the list operator take 23 (17), and the
    // 3 bytes of tMemFunc make 26 (1A).
    const std::vector<QByteArray> expected{
        QByteArray::fromHex("2000" "00" "01" "1A00" "0000" "0100" "00000000" "00" "07"
                            "291700" "3B" "0000" "0000" "FFFF" "0000" "0100" "3B" "0000" "0300" "0300" "0000" "FF00"
                            "10"),
        QByteArray::fromHex("2000" "00" "01" "0B00" "0000" "0300" "00000000" "00" "07"
                            "3B" "0100" "0000" "0000" "0000" "FF00"),
        QByteArray::fromHex("2000" "00" "01" "0B00" "0000" "0400" "00000000" "00" "07"
                            "3B" "0200" "0000" "FFFF" "0000" "0100"),
        QByteArray::fromHex("2000" "00" "01" "1A00" "0000" "0500" "00000000" "00" "07"
                            "291700" "3B" "0300" "0000" "FFFF" "0000" "FF00" "3B" "0300" "FFFF" "FFFF" "0000" "FF00"
                            "10"),
    };
    EXPECT_EQ(dataOf(records, 0x0018), expected);
    // After the sheet list, before the shared strings.
    EXPECT_LT(firstIndexOf(records, 0x0085), firstIndexOf(records, 0x01AE));
    // The names refer to EXTERNSHEET entries, which in turn refer to the SUPBOOK, so each must
    // follow what it points to.
    EXPECT_LT(firstIndexOf(records, 0x01AE), firstIndexOf(records, 0x0017));
    EXPECT_LT(firstIndexOf(records, 0x0017), firstIndexOf(records, 0x0018));
    EXPECT_LT(firstIndexOf(records, 0x0018), firstIndexOf(records, 0x00FC));

    // Without a titled sheet, none of the three record types is written.
    const std::vector<Record> untitled = globalsOf({{}, {}});
    for (const quint16 type : {0x01AE, 0x0017, 0x0018})
        EXPECT_TRUE(dataOf(untitled, type).empty()) << type;
}
