/*
 * Checks the bytes of a worksheet substream: small sheets are built in memory, written, and read
 * back by a record reader that shares no code with the writer. sheetWith fills a sheet and passes
 * it to streamOf, which takes the writer's steps in the order they depend on each other: layout,
 * shared strings, column widths, bytes. parse then turns the bytes into a ParsedSheet, on which
 * the tests compare record order, raw record contents and cell values. Whether a text is stored as
 * a number depends on the decimal point, so tests with decimal texts set a locale before they
 * build the sheet.
 */
#include "xls/SheetStream.h"

#include "TestSupport.h"

#include "text/TextHelpers.h"
#include "xls/WorkbookGlobals.h"

#include <QtEndian>

#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <set>

using namespace zolen;

using testSupport::ScopedLocale;

namespace {

// WSBOOL, HEADER, FOOTER, HCENTER, SETUP.
constexpr size_t pageSetupRecords = 5;

// A cell as the sheet substream stores it.
struct StoredCell {
    // Tells which of the next two fields counts: value when true, string when false. The unused
    // one stays 0.
    bool number = false;
    double value = 0;
    // Index into the shared string table; the sheet substream holds no text for the cell itself.
    quint32 string = 0;
    quint16 format = 0;
};

// What parse keeps of a substream. Records whose layout a test compares byte by byte stay raw,
// while cells are decoded, so a test need not care which number record the writer chose.
struct ParsedSheet {
    // One entry per record in stream order, including types that parse does not decode, so tests
    // can check a record's place by counting from either end.
    std::vector<quint16> types;
    QByteArray dimensions;
    // The key is row first, the reverse of the column, row order in which the tests fill their
    // sheets. A MULRK run is spread out into one entry per column.
    std::map<std::pair<int, int>, StoredCell> cells; // (row, column)
    int mulRkRecords = 0;
    std::vector<QByteArray> columnInfos;
    quint16 windowFlags = 0;
    QByteArray pane;
    std::map<quint16, QByteArray> printing;  // page setup records by type
};

// Decodes an RK number, 30 bits of value above two flag bits. Bit 1 chooses a signed integer over
// the top of a double, and bit 0 says the result is to be divided by 100. For example 5003 is 1250
// * 4 + 3: both flags are set, 5003 >> 2 gives 1250, and the value is 12.5.
double fromRk(quint32 rk)
{
    double value;
    if (rk & 0x2) {
        // The cast to a signed type comes before the shift, so that the sign bit is carried down
        // and negative integers survive.
        value = static_cast<qint32>(rk) >> 2;
    } else {
        // The 30 bits are the high end of an IEEE double whose other 34 bits are zero. The flag
        // bits are masked out first, as they would otherwise end up in the mantissa.
        const quint64 bits = quint64(rk & ~0x3u) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return rk & 0x1 ? value / 100 : value;
}

// Walks the records, each a 16-bit type, a 16-bit length and then the data, all little-endian. The
// loop stops when fewer than 4 bytes are left for a header. Data is read at fixed offsets without
// a check against the length, so the input has to be a well-formed stream.
ParsedSheet parse(const QByteArray &stream)
{
    ParsedSheet sheet;
    auto u16 = [](const char *at) { return qFromLittleEndian<quint16>(at); };
    for (qsizetype at = 0; at + 4 <= stream.size();) {
        const quint16 type = u16(stream.constData() + at);
        const quint16 length = u16(stream.constData() + at + 2);
        const char *data = stream.constData() + at + 4;
        sheet.types.push_back(type);
        // Records shorter than a cell position (EOF) have none: their data may end the stream.
        const std::pair<int, int> position = length >= 4 ? std::pair<int, int>{u16(data), u16(data + 2)}
                                                         : std::pair<int, int>{-1, -1};
        // Looked up before the switch stores the cell; afterwards the position would be found in
        // every case. Only the single-cell records are tested, because other records also have
        // four bytes that would pass for a position.
        if (sheet.cells.count(position) && (type == 0x0203 || type == 0x027E || type == 0x00FD))
            ADD_FAILURE() << "cell written twice";
        switch (type) {
        case 0x0200:
            sheet.dimensions = QByteArray(data, length);
            break;
        case 0x007D:
            sheet.columnInfos.emplace_back(data, length);
            break;
        case 0x023E:
            sheet.windowFlags = u16(data);
            break;
        case 0x0041:
            sheet.pane = QByteArray(data, length);
            break;
        case 0x0081: case 0x0014: case 0x0015: case 0x0083: case 0x00A1:
            sheet.printing[type] = QByteArray(data, length);
            break;
        case 0x0203: {
            // NUMBER holds row, column and format in 2 bytes each, then the double at offset 6.
            // That offset need not be aligned for a double, hence the memcpy.
            StoredCell cell{true, 0, 0, u16(data + 4)};
            std::memcpy(&cell.value, data + 6, 8);
            sheet.cells[position] = cell;
            break;
        }
        case 0x027E:
            sheet.cells[position] = {true, fromRk(qFromLittleEndian<quint32>(data + 6)), 0, u16(data + 4)};
            break;
        case 0x00BD: {
            ++sheet.mulRkRecords;
            // MULRK holds row and first column, then 6 bytes per cell (format, RK number), and the
            // last column in its final 2 bytes. Columns 2 to 5 take 4 + 4 * 6 + 2 = 30 bytes, and
            // cell k has its format at 4 + 6k and its number at 6 + 6k.
            const int last = u16(data + length - 2);
            for (int column = position.second, k = 0; column <= last; ++column, ++k)
                sheet.cells[{position.first, column}] = {true, fromRk(qFromLittleEndian<quint32>(data + 6 + 6 * k)), 0,
                                                         u16(data + 4 + 6 * k)};
            break;
        }
        case 0x00FD:
            sheet.cells[position] = {false, 0, qFromLittleEndian<quint32>(data + 6), u16(data + 4)};
            break;
        }
        // The length does not include the 4 bytes of the header, so both are added to reach the
        // next record.
        at += 4 + length;
    }
    return sheet;
}

// The substream of the sheet as the writer lays it out and writes it, in one piece.
QByteArray streamOf(const WorkbookSheet &sheet, SharedStringTable &strings)
{
    // From row 0 to the row count, with both flags set: this one piece writes the records that
    // open the sheet as well as those that close it.
    const SheetPiece whole{0, 0, sheet.rowCount(), true, true};
    const QString point = QLocale().decimalPoint();
    const PieceLayout found = layOutPiece(sheet, whole, point);
    // The layout stops at a cell the format cannot hold, so the sizes and texts used below are
    // complete only when there is no overflow.
    EXPECT_EQ(found.overflow, PieceLayout::None);
    // The texts go into the table before anything is written, since a text cell is stored as its
    // index there.
    for (const QString &text : found.texts)
        strings.add(text);
    SheetLayout layout;
    addPiece(layout, found.used);
    // Column widths are known only once all rows have been laid out, so their size is added after
    // the last piece and not by addPiece.
    layout.size += columnWidthsSize(layout);
    RecordStream stream;
    writePiece(sheet, whole, layout, strings, true, point, stream);
    // The size worked out by the layout has to match the bytes written exactly; a record counted
    // but not written, or the reverse, shows up here.
    EXPECT_EQ(stream.size(), layout.size);
    return stream.bytes();
}

// Builds a one-sheet book from (column, row, text) tuples and returns its substream. All cells
// share one style, frozen is (columns, rows), and the texts are added to the caller's table, whose
// counts then tell how many cells were stored as text.
QByteArray sheetWith(const std::vector<std::tuple<int, int, QString>> &cells, SharedStringTable &strings,
                     CellStyle style = {}, std::pair<int, int> frozen = {}, const PageSetup &setup = {})
{
    Workbook book;
    WorkbookSheet &sheet = appendSheet(book, QStringLiteral("S"));
    for (const auto &[column, row, text] : cells)
        setCellRecord(sheet, column, row, CellRecord{text, style});
    sheet.freeze(frozen.first, frozen.second);
    sheet.setPageSetup(setup);
    return streamOf(sheet, strings);
}

} // namespace

// Each case goes through the whole writer and back. Only the locale's own decimal point is
// accepted, and group separators, dates, currency signs and "inf" leave a text. 1E400 is too large
// for a double and 1E-320 is below its normal range, so both stay text as well. -536870913 is one
// less than the smallest 30-bit integer, -536870912, which keeps it out of the integer form of RK.
TEST(SheetStream, ATextThatReadsAsANumberInTheLocaleIsStoredAsANumber)
{
    struct Case {
        const char *locale;
        const char *text;
        bool number;
        double value;
    };
    const Case cases[] = {
        {"fr_FR", "12,5", true, 12.5},        {"fr_FR", "12.5", false, 0},
        {"fr_FR", "-0,1", true, -0.1},        {"fr_FR", "1,5E20", true, 1.5e20},
        {"fr_FR", "0001", true, 1},           {"fr_FR", " 7 ", true, 7},
        {"fr_FR", "12,50 €", false, 0},       {"fr_FR", "01-09-13", false, 0},
        {"fr_FR", "10-11", false, 0},         {"fr_FR", "1E400", false, 0},
        {"fr_FR", "1E-320", false, 0},        {"fr_FR", "inf", false, 0},
        {"fr_FR", "123456789012345", true, 123456789012345.0},
        {"en_US", "12.5", true, 12.5},        {"en_US", "12,5", false, 0},
        {"en_US", "1,234", false, 0},         {"de_DE", "1.000", false, 0},
        {"de_DE", "2,25", true, 2.25},        {"en_US", "-536870913", true, -536870913.0},
    };
    for (const Case &test : cases) {
        ScopedLocale locale(QString::fromLatin1(test.locale));
        // A new table for each case, so that the count of 1 checked below can only come from this
        // case's text.
        SharedStringTable strings;
        const ParsedSheet sheet = parse(sheetWith({{0, 0, QString::fromUtf8(test.text)}}, strings));
        ASSERT_EQ(sheet.cells.size(), 1u) << test.text;
        const StoredCell &cell = sheet.cells.begin()->second;
        EXPECT_EQ(cell.number, test.number) << test.locale << " " << test.text;
        if (test.number)
            EXPECT_EQ(cell.value, test.value) << test.locale << " " << test.text;
        else
            EXPECT_EQ(strings.uniqueCount(), 1u) << test.text;
    }
}

// The sign is checked with signbit because -0.0 == 0.0 holds, and a plain comparison would let a
// negative zero through. Columns 0 and 2 are not neighbours, so the two cells do not form a run.
TEST(SheetStream, MinusZeroIsStoredAsZero)
{
    ScopedLocale locale(QStringLiteral("en_US"));
    SharedStringTable strings;
    const ParsedSheet sheet = parse(sheetWith({{0, 0, QStringLiteral("-0")}, {2, 0, QStringLiteral("-0.0")}}, strings));
    for (const auto &[position, cell] : sheet.cells) {
        EXPECT_TRUE(cell.number);
        EXPECT_FALSE(std::signbit(cell.value)) << position.second;
    }
}

// Number cells are written as held, without a trip through their text; what BIFF8 numbers
// cannot carry goes as the text the cell shows.
TEST(SheetStream, NumberCellsAreWrittenAsTheirValues)
{
    ScopedLocale locale(QStringLiteral("fr_FR"));
    Workbook book;
    WorkbookSheet &cells = appendSheet(book, QStringLiteral("S"));
    CellStyle asText;
    asText.textFormat = true;
    // 0.1 + 0.2 is 0.30000000000000004 as a double but shows as 0,3, so a value that went through
    // its text would come back different. 1e300 and -536870913 are cases for a full double.
    const double values[] = {0.1 + 0.2, 2.5, -536870913.0, 1e300, -0.0};
    for (int column = 0; column < 5; ++column)
        setCellNumber(cells, column, 0, values[column], CellStyle());
    // The next three cells cannot be stored as numbers, each for its own reason: an infinity, a
    // value below the normal range of a double, and a style that says text.
    setCellNumber(cells, 5, 0, std::numeric_limits<double>::infinity(), CellStyle());
    setCellNumber(cells, 6, 0, 5e-320, CellStyle());
    setCellNumber(cells, 7, 0, 7.5, asText);
    SharedStringTable strings;
    const ParsedSheet sheet = parse(streamOf(cells, strings));
    ASSERT_EQ(sheet.cells.size(), 8u);
    for (int column = 0; column < 5; ++column) {
        const StoredCell &cell = sheet.cells.at({0, column});
        EXPECT_TRUE(cell.number) << column;
        EXPECT_EQ(cell.value, values[column]) << column;
    }
    EXPECT_FALSE(std::signbit(sheet.cells.at({0, 4}).value)); // never -0
    for (int column = 5; column < 8; ++column)
        EXPECT_FALSE(sheet.cells.at({0, column}).number) << column;
    // The table is filled from the layout's texts, so three entries mean that the five numbers
    // before them left none.
    EXPECT_EQ(strings.uniqueCount(), 3u); // "INF", the subnormal's text and "7,5"
    EXPECT_EQ(sheet.cells.at({0, 7}).format, cellFormatIndex(asText));
}

// The same "0001" under the default style would be stored as the number 1. The text format takes
// precedence over how the text reads, and it has an index of its own.
TEST(SheetStream, ACellFormattedAsTextStaysText)
{
    SharedStringTable strings;
    CellStyle asText;
    asText.textFormat = true;
    const ParsedSheet sheet = parse(sheetWith({{0, 0, QStringLiteral("0001")}}, strings, asText));
    EXPECT_FALSE(sheet.cells.at({0, 0}).number);
    EXPECT_EQ(sheet.cells.at({0, 0}).format, cellFormatIndex(asText));
    EXPECT_NE(cellFormatIndex(asText), cellFormatIndex(CellStyle()));
}

// Each style has a cell format of its own (XF), numbers keep their values whatever their
// format, and an ID read as 0001 is the number 1 shown with four digits.
TEST(SheetStream, EveryCellRefersToTheFormatOfItsStyle)
{
    ScopedLocale locale(QStringLiteral("fr_FR"));
    const auto styled = [](bool bold, NumberFormat number) {
        CellStyle style;
        style.bold = bold;
        style.number = number;
        return style;
    };
    // Combines bold or not with the plain, amount and digit formats, including the shortest and
    // longest digit formats. No two of the eight may share an index.
    const CellStyle styles[] = {styled(false, {}),          styled(false, amountFormat()), styled(false, digitsFormat(4)),
                                styled(false, digitsFormat(1)), styled(false, digitsFormat(maxIdDigits)),
                                styled(true, {}),           styled(true, amountFormat()),  styled(true, digitsFormat(4))};
    Workbook book;
    WorkbookSheet &cells = appendSheet(book, QStringLiteral("S"));
    for (int column = 0; column < int(std::size(styles)); ++column) {
        // Row 0 holds a value set as a number and row 1 a text that reads as one, so both ways of
        // filling a cell are checked against every style.
        setCellNumber(cells, column, 0, 220.4, styles[column]);
        setCellRecord(cells, column, 1, CellRecord{QStringLiteral("0001"), styles[column]});
    }
    SharedStringTable strings;
    const ParsedSheet sheet = parse(streamOf(cells, strings));
    std::set<quint16> formats;
    for (int column = 0; column < int(std::size(styles)); ++column) {
        for (int row = 0; row < 2; ++row) {
            const StoredCell &cell = sheet.cells.at({row, column});
            EXPECT_TRUE(cell.number) << column;
            EXPECT_EQ(cell.value, row == 0 ? 220.4 : 1) << column;
            EXPECT_EQ(cell.format, cellFormatIndex(styles[column])) << column;
        }
        formats.insert(cellFormatIndex(styles[column]));
    }
    // A set drops duplicates, so its size equals the number of styles only if all their indexes
    // differ.
    EXPECT_EQ(formats.size(), std::size(styles));
    EXPECT_EQ(strings.uniqueCount(), 0u);
}

// Row 4 gets columns 2 to 5 as numbers, then a gap at 6 and a text at 7. The four neighbours fit
// in one MULRK record and the text is written on its own.
TEST(SheetStream, CellsAreWrittenRowByRowWithExactDimensions)
{
    ScopedLocale locale(QStringLiteral("fr_FR"));
    SharedStringTable strings;
    // Written out of order; row 4 has a run of numbers, a gap and a text; an empty text is no cell.
    const ParsedSheet sheet = parse(sheetWith({{7, 4, QStringLiteral("fin")},
                                               {3, 4, QStringLiteral("1")},
                                               {4, 4, QStringLiteral("2,5")},
                                               {5, 4, QStringLiteral("0,1")},
                                               {2, 4, QStringLiteral("3")},
                                               {1, 2, QStringLiteral("titre")},
                                               {9, 6, QString()}},
                                              strings));
    EXPECT_EQ(sheet.types.front(), 0x0809);
    // BOF, the five page setup records and one COLINFO per width range come first, so DIMENSIONS
    // stands at 1 + 5 + the number of COLINFO records.
    EXPECT_EQ(sheet.types[1 + pageSetupRecords + sheet.columnInfos.size()], 0x0200);
    EXPECT_EQ(sheet.types[sheet.types.size() - 2], 0x023E);
    EXPECT_EQ(sheet.types.back(), 0x000A);
    // Rows 2 to 4, columns B to H.
    EXPECT_EQ(sheet.dimensions, QByteArray::fromHex("0200000005000000010008000000"));
    ASSERT_EQ(sheet.cells.size(), 6u);
    EXPECT_EQ(sheet.cells.at({4, 2}).value, 3);
    EXPECT_EQ(sheet.cells.at({4, 3}).value, 1);
    EXPECT_EQ(sheet.cells.at({4, 4}).value, 2.5);
    EXPECT_EQ(sheet.cells.at({4, 5}).value, 0.1);
    // A single MULRK proves the run was not split. Its values 3, 1, 2.5 and 0.1 all fit an RK
    // number, 0.1 as 10 divided by 100.
    EXPECT_EQ(sheet.mulRkRecords, 1);
    EXPECT_FALSE(sheet.cells.at({4, 7}).number);
    EXPECT_EQ(strings.totalCount(), 2u);

    std::vector<std::pair<int, int>> order;
    for (const auto &[position, cell] : sheet.cells)
        order.push_back(position);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
}

// Without any cell the ends are 0 too, not one past a last row or column, so all 14 bytes are
// zero.
TEST(SheetStream, AnEmptySheetHasZeroDimensions)
{
    SharedStringTable strings;
    const ParsedSheet sheet = parse(sheetWith({}, strings));
    EXPECT_EQ(sheet.dimensions, QByteArray(14, '\0'));
    EXPECT_TRUE(sheet.cells.empty());
}

// The writer shares a big sheet between two threads in pieces of rows: the pieces' bytes one
// after the other are the sheet's, their sizes add up and their used ranges make the sheet's.
TEST(SheetStream, ASheetWrittenInPiecesIsTheSheetWrittenWhole)
{
    ScopedLocale locale(QStringLiteral("en_US"));
    Workbook book;
    appendSheet(book, QStringLiteral("A"));
    WorkbookSheet &sheet = appendSheet(book, QStringLiteral("B"));
    testSupport::fillSheetOfPieces(sheet);
    sheet.freeze(2, 4);
    // The book starts with an empty sheet A, so the pieces of sheet B carry the index 1. The loops
    // below skip all others.
    const std::vector<SheetPiece> pieces = cutIntoPieces(book, 100);
    ASSERT_GT(pieces.size(), 10u);
    EXPECT_EQ(pieces.front().sheet, 0);  // the empty sheet is one piece
    EXPECT_TRUE(pieces.front().opensSheet && pieces.front().closesSheet);

    SharedStringTable wholeStrings;
    const QByteArray whole = streamOf(sheet, wholeStrings);
    const QString point = QLocale().decimalPoint();
    SheetLayout merged;
    SharedStringTable strings;
    std::vector<PieceLayout> found;
    for (const SheetPiece &piece : pieces) {
        if (piece.sheet != 1)
            continue;
        // The pieces are laid out in row order, and their texts are added in that order too. The
        // shared strings then get the same indexes as in the sheet laid out whole, which the
        // comparison of bytes at the end depends on.
        found.push_back(layOutPiece(sheet, piece, point));
        addPiece(merged, found.back().used);
        for (const QString &text : found.back().texts)
            strings.add(text);
    }
    // Added once after all pieces: a column's width depends on its longest text in any of them.
    merged.size += columnWidthsSize(merged);
    EXPECT_EQ(merged.columnCharacters, fittedColumnCharacters(sheet));
    EXPECT_EQ(merged.columnCharacters[0], 30);
    EXPECT_EQ(merged.size, whole.size());
    EXPECT_EQ(QList<int>({merged.firstRow, merged.lastRow, merged.firstColumn, merged.lastColumn}),
              QList<int>({2, 299, 0, 13}));
    EXPECT_EQ(strings.totalCount(), wholeStrings.totalCount());
    // Writing is a second pass because each piece needs the merged layout and the full string
    // table. Each piece has a stream of its own, so nothing it writes may depend on the bytes
    // before it.
    QByteArray joined;
    for (const SheetPiece &piece : pieces) {
        if (piece.sheet != 1)
            continue;
        RecordStream stream;
        writePiece(sheet, piece, merged, strings, true, point, stream);
        joined += stream.bytes();
    }
    EXPECT_TRUE(joined == whole);
}

// Two cells are out of bounds: a text one character too long in row 4 and a column past the last
// one in row 5. The layout goes row by row and reports the first it meets, so the overlong text is
// named and the far column is not.
TEST(SheetStream, ACellBiff8CannotHoldEndsTheLayoutAndIsNamed)
{
    Workbook book;
    WorkbookSheet &sheet = appendSheet(book, QStringLiteral("S"));
    setCellRecord(sheet, 1, 2, CellRecord{QStringLiteral("ok"), CellStyle()});
    setCellRecord(sheet, 3, 4, CellRecord{QString(maxXlsTextLength + 1, QChar(u'x')), CellStyle()});
    setCellRecord(sheet, maxXlsColumns, 5, CellRecord{QStringLiteral("far"), CellStyle()});
    const PieceLayout found = layOutPiece(sheet, SheetPiece{0, 0, sheet.rowCount(), true, true}, u".");
    EXPECT_EQ(found.overflow, PieceLayout::TextTooLong);
    EXPECT_EQ(found.overflowRow, 4);
    EXPECT_EQ(found.overflowColumn, 3);
}

// COLINFO: first and last column, width in 1/256 of a digit (1.25 digits a character, one
// digit of margin), default cell format, width set by hand.
TEST(SheetStream, ColumnWidthsFollowTheLongestTextUpToTheCap)
{
    // Row 3 gives most columns their text. Column 1 has its longest text one row below, column 5
    // has no cell, and column 7 holds an empty text only.
    SharedStringTable strings;
    const ParsedSheet sheet = parse(sheetWith({{0, 3, QStringLiteral("ID")},
                                               {1, 3, QStringLiteral("DESIGNATION")},
                                               {1, 4, QString(60, QChar(u'V'))},
                                               {2, 3, QStringLiteral("TOTAL")},
                                               {3, 3, QStringLiteral("01-09-13")},
                                               {4, 3, QStringLiteral("02-09-13")},
                                               {6, 3, QStringLiteral("x")},
                                               {7, 3, QString()}},
                                              strings));
    auto columnInfo = [](quint16 first, quint16 last, int characters) {
        QByteArray bytes(12, '\0');
        qToLittleEndian<quint16>(first, bytes.data());
        qToLittleEndian<quint16>(last, bytes.data() + 2);
        // 1.25 digits a character are 320 units of 1/256 and the margin is 256 more. Eight
        // characters give 8 * 320 + 256 = 2816, which is 11 digits.
        qToLittleEndian<quint16>(static_cast<quint16>(characters * 320 + 256), bytes.data() + 4);
        qToLittleEndian<quint16>(cellFormatIndex(CellStyle()), bytes.data() + 6);
        qToLittleEndian<quint16>(0x0002, bytes.data() + 8);
        return bytes;
    };
    const std::vector<QByteArray> expected{
        columnInfo(0, 0, 2),
        columnInfo(1, 1, widestColumnCharacters), // capped
        columnInfo(2, 2, 5),
        columnInfo(3, 4, 8), // equal widths share a record
        columnInfo(6, 6, 1),
    }; // columns 5 and 7 (only an empty text) keep the default width
    EXPECT_EQ(sheet.columnInfos, expected);
    // Before DIMENSIONS, right after BOF and the page setup.
    EXPECT_EQ(sheet.types[1 + pageSetupRecords], 0x007D);
    EXPECT_EQ(sheet.types[1 + pageSetupRecords + expected.size()], 0x0200);
}

// PANE: frozen columns, frozen rows, first row and column of the scrolling part, active pane.
TEST(SheetStream, FrozenRowsAndColumnsAreWrittenAsFrozenPanes)
{
    struct Case {
        int columns;
        int rows;
        const char *pane; // hex, empty for no PANE record
    };
    // The fields are 16 bits wide, and a count of 65536 would wrap to 0 while 70000 would become
    // 4464. Both are held at 65535, and 256 or 300 columns at 255. The last field names the active
    // pane: 0 lower right, 1 upper right, 2 lower left.
    const Case cases[] = {
        {2, 4, "02000400040002000000"}, // both: the lower right pane is active
        {0, 3, "00000300030000000200"}, // rows only: lower left
        {2, 0, "02000000000002000100"}, // columns only: upper right
        {0, 0, ""},
        // At the limits of the file: the 16-bit fields hold the last row and column, never 0.
        {0, 65536, "0000FFFFFFFF00000200"},
        {256, 0, "FF0000000000FF000100"},
        {300, 70000, "FF00FFFFFFFFFF000000"},
    };
    for (const Case &test : cases) {
        SharedStringTable strings;
        const ParsedSheet sheet = parse(sheetWith({{0, 0, QStringLiteral("a")}, {5, 9, QStringLiteral("b")}}, strings, {},
                                                  {test.columns, test.rows}));
        const bool frozen = test.columns > 0 || test.rows > 0;
        EXPECT_EQ(sheet.pane, QByteArray::fromHex(test.pane)) << test.columns << "," << test.rows;
        // Freezing adds two bits to WINDOW2, 0x0008 for frozen panes and 0x0100 for panes frozen
        // without a split before.
        EXPECT_EQ(sheet.windowFlags, frozen ? 0x06B6 | 0x0108 : 0x06B6) << test.columns << "," << test.rows;
        // PANE follows WINDOW2, and EOF ends the sheet.
        ASSERT_GE(sheet.types.size(), 3u);
        EXPECT_EQ(sheet.types[sheet.types.size() - (frozen ? 3 : 2)], 0x023E);
        EXPECT_EQ(sheet.types.back(), 0x000A);
    }
}

// Page setup, right after BOF: WSBOOL (fit to pages), HEADER, FOOTER, HCENTER, SETUP
// (paper, 100 %, first page 1, pages wide and tall, orientation, resolutions,
// header and footer margins, copies).
TEST(SheetStream, PageSetupIsWrittenAheadOfTheColumnWidths)
{
    // Builds the 34 bytes expected for SETUP. The paper size replaces the first byte, and the
    // fields after it are fixed but for two: pages wide is 1 when fitting, with 0 pages tall for
    // as many as needed, and the orientation flags are 0 for landscape and 2 for portrait. The
    // margins are doubles of 0.5 and both resolutions are 600.
    const auto setupRecord = [](quint8 paper, bool fit, bool landscape) {
        QByteArray bytes = QByteArray::fromHex("00" "0064000100");
        bytes[0] = char(paper);
        bytes += QByteArray::fromHex(fit ? "01000000" : "00000000");
        bytes += QByteArray::fromHex(landscape ? "0000" : "0200");
        bytes += QByteArray::fromHex("58025802");
        bytes += QByteArray::fromHex("000000000000E03F000000000000E03F");
        bytes += QByteArray::fromHex("0100");
        return bytes;
    };
    PageSetup report;
    report.paperSize = 9;
    report.landscape = true;
    report.fitToWidth = true;
    report.centred = true;
    report.header = QStringLiteral("&L&A&R2013 septembre");
    report.footer = QStringLiteral("&CPage &P / &N €");
    struct Case {
        PageSetup setup;
        std::map<quint16, QByteArray> records;
    };
    // Header and footer start with a 16-bit character count and a flags byte. The header has 20
    // characters that fit in one byte each, so its flags are 0. The euro sign in the footer forces
    // UTF-16, so its flags are 1 and its 16 characters take 32 bytes. Empty ones have no data at
    // all. Fitting to pages sets bit 0x0100 of WSBOOL, which turns C104 into C105.
    const Case cases[] = {
        {report,
         {{0x0081, QByteArray::fromHex("C105")},
          {0x0014, QByteArray::fromHex("140000") + "&L&A&R2013 septembre"},
          {0x0015, QByteArray::fromHex("100001")
                       + QByteArray::fromRawData(reinterpret_cast<const char *>(u"&CPage &P / &N €"), 32)},
          {0x0083, QByteArray::fromHex("0100")},
          {0x00A1, setupRecord(9, true, true)}}},
        {PageSetup(),
         {{0x0081, QByteArray::fromHex("C104")},
          {0x0014, QByteArray()},
          {0x0015, QByteArray()},
          {0x0083, QByteArray::fromHex("0000")},
          {0x00A1, setupRecord(0, false, false)}}},
    };
    for (const Case &test : cases) {
        SharedStringTable strings;
        const ParsedSheet sheet =
            parse(sheetWith({{0, 0, QStringLiteral("a")}}, strings, {}, {}, test.setup));
        EXPECT_EQ(sheet.printing, test.records) << test.setup.header.toStdString();
        // The map of records above says nothing about order, so the first seven types are compared
        // as well, from BOF to the first COLINFO.
        EXPECT_EQ(std::vector<quint16>(sheet.types.begin(), sheet.types.begin() + 7),
                  (std::vector<quint16>{0x0809, 0x0081, 0x0014, 0x0015, 0x0083, 0x00A1, 0x007D}));
    }
}
