/*
 * Saves workbooks as .xls files and judges them through xlrd, gnumeric's ssconvert and
 * loadWorkbook, besides looking at raw bytes and folder contents. The SavedWorkbook fixture fills
 * a three-sheet book and, through put, a parallel list of what a reader must find; its tests save
 * that book and compare one reader's view with the list. The other tests build their own books for
 * the container size, the limits of the format and saves that must fail. After a failed save to a
 * path, the earlier files must be intact and nothing new left beside them. The locale in force
 * decides which texts count as numbers, so it is set before such a book is filled.
 */
#include "xls/XlsWriter.h"

#include "TestSupport.h"
#include "WorkbookDump.h"

#include "text/TextHelpers.h"
#include "xls/Workbook.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zolen;

using testSupport::ScopedLocale;
using testSupport::readWithXlrd;

namespace {

// One cell as written, and how an independent reader must see it.
struct Expected {
    int sheet;
    int column;
    int row;
    QString text;
    bool number = false;
    // Means nothing for a text cell. For a number it is compared for exact equality, without a
    // tolerance.
    double value = 0;
    CellStyle style = {};
};

// xlrd's own words for a file it had to guess at or mend.
void expectNoComplaint(const testSupport::DumpedBook &read)
{
    // xlrd can log a complaint and still return the cells, so comparing cells alone would let a
    // mended file pass.
    for (const char *complaint : {"WARNING", "NOTE", "ERROR"})
        EXPECT_FALSE(read.log.contains(QLatin1String(complaint))) << read.log.toStdString();
}

struct Conversion {
    // Stays -1 when the converter does not start or finish, so a check for exit code 0 fails then
    // too.
    int exitCode = -1;
    QByteArray errors;
};

// gnumeric's converter, one CSV per sheet named by the sheet's index.
Conversion convertWithGnumeric(const QString &path, const QString &folder)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Fixes the converter's output to UTF-8 and a decimal point, whatever the locale of the
    // machine; the expected CSV lines rely on both.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("ssconvert"), {QStringLiteral("-S"), path, folder + QStringLiteral("/%n.csv")});
    // Also false when the program could not be started.
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitCode(), process.readAllStandardError()};
}

// Sets the cell and records the expectation in one step. Use each position once: a second put
// would overwrite the cell but leave two expectations, and the per-sheet counts would no longer
// match.
void put(Workbook &book, std::vector<Expected> &expected, Expected cell)
{
    setCellRecord(sheetAt(book, cell.sheet), cell.column, cell.row, CellRecord{cell.text, cell.style});
    expected.push_back(cell);
}

// A workbook of the kinds of cells the report tables write, under a decimal comma: texts
// with é and €, numbers in every encoding (whole, RK-exact fraction, plain double, huge),
// empty cells, styles, an empty sheet, and enough distinct texts to run the shared string
// table over many CONTINUE records, with long texts crossing their boundaries.
class SavedWorkbook : public ::testing::Test {
protected:
    // Fills the book but does not save it; each test calls saveWorkbook itself.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath(QStringLiteral("mois.xls"));
        appendSheet(book, QStringLiteral("FONCTIONS"));
        appendSheet(book, QStringLiteral("ARTICLES EAN"));
        // This sheet gets no cells, and the tests count on it staying empty.
        appendSheet(book, QStringLiteral("Überblick €"));

        CellStyle bold;
        bold.bold = true;
        CellStyle asText;
        asText.textFormat = true;
        put(book, cells, {0, 0, 0, QStringLiteral("FONCTIONS"), false, 0, bold});
        put(book, cells, {0, 0, 2, QStringLiteral("Euro")});
        // The day captions look like dates but are expected back as texts, since number stays
        // false for them.
        const char *headers[] = {"ID", "DESIGNATION", "TOTAL", "01-09-13", "02-09-13", "03-09-13"};
        for (int c = 0; c < 6; ++c)
            put(book, cells, {0, c, 3, QString::fromUtf8(headers[c])});
        // IDs that keep their zeros, amounts with two decimals, a count in the general format.
        CellStyle id;
        // The text 0001 is stored as the number 1, and the four-digit format puts the zeros back
        // on display.
        id.number = digitsFormat(4);
        CellStyle amount;
        amount.number = amountFormat();
        put(book, cells, {0, 0, 4, QStringLiteral("0001"), true, 1, id});
        put(book, cells, {0, 1, 4, QStringLiteral("Café crème")});
        put(book, cells, {0, 2, 4, QStringLiteral("15,75"), true, 15.75, amount});
        put(book, cells, {0, 3, 4, QStringLiteral("3"), true, 3});
        put(book, cells, {0, 4, 4, QStringLiteral("12,5"), true, 12.5, amount});
        put(book, cells, {0, 5, 4, QStringLiteral("0,25"), true, 0.25, amount});
        put(book, cells, {0, 0, 5, QStringLiteral("0002"), true, 2, id});
        put(book, cells, {0, 1, 5, QStringLiteral("Prix €")});
        put(book, cells, {0, 2, 5, QStringLiteral("-0,1"), true, -0.1, amount});
        put(book, cells, {0, 4, 5, QStringLiteral("123456789012"), true, 123456789012.0});
        put(book, cells, {0, 5, 5, QStringLiteral("1,5E20"), true, 1.5e20});
        put(book, cells, {0, 1, 6, QStringLiteral("12.5")}); // a point is no decimal separator here
        // The text format keeps these digits a text; without it they would lose their zeros as a
        // number.
        put(book, cells, {0, 2, 6, QStringLiteral("007"), false, 0, asText});
        // An RK integer has 30 bits with its sign, from -536870912 to 536870911. This is the
        // lowest one, and the next value is one past the highest.
        put(book, cells, {0, 3, 6, QStringLiteral("-536870912"), true, -536870912.0});
        put(book, cells, {0, 4, 6, QStringLiteral("536870912"), true, 536870912.0});
        // An empty text is no cell.
        setCellRecord(sheetAt(book, 0), 3, 5, CellRecord{QString(), bold});

        for (int i = 0; i < 4000; ++i) {
            // The € lies outside Latin-1, so every seventh text needs 16 bits a character, while
            // the others fit in 8. The shared string table thus mixes both forms.
            const QString designation = i % 7 == 0 ? QStringLiteral("Article n°%1 prix €").arg(i)
                                                   : QStringLiteral("Article n°%1 été").arg(i);
            put(book, cells, {1, 0, i, designation});
            put(book, cells, {1, 1, i, generalFloatText(i * 1.25), true, i * 1.25});
            // Two rows out of three have no cell in this column, so rows of different lengths
            // alternate and the writer has to cope with gaps.
            if (i % 3 == 0)
                put(book, cells, {1, 3, i, generalFloatText(i), true, double(i)});
        }
        // A BIFF8 record holds at most 8224 bytes of payload. These 3000 characters take one byte
        // each and the 4000 below two each, 11,000 bytes together, so they cannot share one
        // record.
        put(book, cells, {1, 2, 100, QString(3000, QChar(u'é'))});
        put(book, cells, {1, 2, 101, QString(4000, QChar(u'€'))});
        put(book, cells, {1, 2, 102, QString(3000, QChar(u'é'))}); // a repeated text is shared
        // As the report tables freeze them: header rows with ID and designation; rows only; nothing.
        sheetAt(book, 0).freeze(2, 4);
        // The arguments are columns first, then rows: this freezes one header row and no column.
        sheetAt(book, 1).freeze(0, 1);
        // As the report tables print them; a row repeated on every page; as any book prints.
        sheetAt(book, 0).setPageSetup(PageSetup{9, true, true, true, QStringLiteral("&L&A&R2013 septembre"),
                                                QStringLiteral("&CPage &P / &N"), 3, 2});
        PageSetup firstRowRepeated;
        // Rows count from 0, so this repeats the first row; it does not mean "no title row".
        firstRowRepeated.titleRow = 0;
        sheetAt(book, 1).setPageSetup(firstRowRepeated);
    }

    // Declared first, so the decimal comma is in force before SetUp fills the book and until the
    // other members are gone. Under it "15,75" counts as a number and "12.5" does not.
    ScopedLocale french{QStringLiteral("fr_FR")};
    QTemporaryDir folder;
    QString path;
    Workbook book;
    // Filled by put alone, in step with the book.
    std::vector<Expected> cells;
};

} // namespace

TEST_F(SavedWorkbook, AnIndependentReaderSeesEverySheetAndCell)
{
    saveWorkbook(book, path);
    const testSupport::DumpedBook read = readWithXlrd(path);

    expectNoComplaint(read);
    ASSERT_EQ(read.sheets.size(), 3u);
    EXPECT_EQ(read.sheets[0].name, QStringLiteral("FONCTIONS"));
    EXPECT_EQ(read.sheets[1].name, QStringLiteral("ARTICLES EAN"));
    EXPECT_EQ(read.sheets[2].name, QStringLiteral("Überblick €"));
    // Sizes are the highest used index plus one: the last cell of this sheet is in row 6.
    EXPECT_EQ(read.sheets[0].rows, 7);
    EXPECT_EQ(read.sheets[0].columns, 6);
    EXPECT_EQ(read.sheets[1].rows, 4000);
    EXPECT_EQ(read.sheets[2].rows, 0);

    std::vector<size_t> perSheet(3, 0);
    for (const Expected &cell : cells) {
        ++perSheet[static_cast<size_t>(cell.sheet)];
        const auto &found = read.sheets[static_cast<size_t>(cell.sheet)].cells;
        // The dump is keyed by row, then column, the reverse of the order in Expected.
        auto at = found.find({cell.row, cell.column});
        ASSERT_NE(at, found.end()) << cell.sheet << ":" << cell.column << "," << cell.row;
        const testSupport::DumpedCell &seen = at->second;
        if (cell.number) {
            // xlrd's cell types: 2 is a number, 1 a text.
            EXPECT_EQ(seen.type, 2) << cell.text.toStdString();
            EXPECT_EQ(seen.value.toDouble(), cell.value) << cell.text.toStdString();
        } else {
            EXPECT_EQ(seen.type, 1) << cell.text.left(20).toStdString();
            EXPECT_EQ(seen.value.toString(), cell.text) << cell.text.left(20).toStdString();
        }
        // Font weights: 700 is bold, 400 regular.
        EXPECT_EQ(seen.weight, cell.style.bold ? 700 : 400);
        // The text format takes precedence over a number format, as it does in the writer.
        EXPECT_EQ(seen.format, cell.style.textFormat ? QStringLiteral("@") : numberFormatCode(cell.style.number))
            << cell.sheet << ":" << cell.column << "," << cell.row;
    }
    // The loop above finds missing cells; this finds surplus ones, such as the empty bold text
    // that SetUp sets in column 3, row 5 of the first sheet.
    for (size_t sheet = 0; sheet < 3; ++sheet)
        EXPECT_EQ(read.sheets[sheet].cells.size(), perSheet[sheet]) << "extra cells in sheet " << sheet;
}

// Widths in 1/256 of a digit: 1.25 digits a character of the longest text, capped, and a digit of margin.
TEST_F(SavedWorkbook, ColumnsAreWideAsTheirTextsAndTheHeaderStaysInView)
{
    saveWorkbook(book, path);
    const testSupport::DumpedBook read = readWithXlrd(path);

    expectNoComplaint(read);
    ASSERT_EQ(read.sheets.size(), 3u);
    // "FONCTIONS", "DESIGNATION", "TOTAL", then the day captions, as wide as "123456789012".
    auto width = [](int characters) { return characters * 320 + 256; };
    // Column 3 takes its width from -536870912, ten characters, and column 5 from its caption,
    // eight.
    const std::map<int, int> fonctions{{0, width(9)}, {1, width(11)}, {2, width(5)},
                                       {3, width(10)}, {4, width(12)}, {5, width(8)}};
    EXPECT_EQ(read.sheets[0].widths, fonctions);
    // "Article n°1001 prix €", a number, texts of thousands of characters capped, a number.
    const std::map<int, int> articles{{0, width(21)}, {1, width(7)}, {2, width(widestColumnCharacters)}, {3, width(4)}};
    // The longest number in column 1 is 3999 * 1.25, shown as 4998,75 in seven characters; in
    // column 3 it is 3999, in four.
    EXPECT_EQ(read.sheets[1].widths, articles);
    EXPECT_TRUE(read.sheets[2].widths.empty());

    EXPECT_TRUE(read.sheets[0].frozen);
    EXPECT_EQ(read.sheets[0].frozenRows, 4);
    EXPECT_EQ(read.sheets[0].frozenColumns, 2);
    // Freezing rows alone still counts as frozen, with 0 columns.
    EXPECT_TRUE(read.sheets[1].frozen);
    EXPECT_EQ(read.sheets[1].frozenRows, 1);
    EXPECT_EQ(read.sheets[1].frozenColumns, 0);
    EXPECT_FALSE(read.sheets[2].frozen);
}

// The title row and columns repeat on every printed page; a sheet printed as the report
// tables print it is landscape, one page wide, centred, with its header and footer.
TEST_F(SavedWorkbook, PrintsAsItsPageSetupSays)
{
    saveWorkbook(book, path);
    const testSupport::DumpedBook read = readWithXlrd(path);

    expectNoComplaint(read);
    ASSERT_EQ(read.sheets.size(), 3u);
    // Gives the first title row, the number of title rows and the number of title columns, in that
    // order; a sheet without titles reads as -1, 0, 0.
    const auto titles = [&](size_t sheet) {
        const testSupport::DumpedSheet &titled = read.sheets[sheet];
        return QList<int>({titled.titleFirstRow, titled.titleRows, titled.titleColumns});
    };
    EXPECT_EQ(titles(0), QList<int>({3, 1, 2}));
    EXPECT_EQ(titles(1), QList<int>({0, 1, 0}));
    EXPECT_EQ(titles(2), QList<int>({-1, 0, 0}));
    // In the pair 1, 0 the sheet is fitted to one page across, and 0 leaves the number of pages
    // down open.
    EXPECT_EQ(read.sheets[0].page, (testSupport::DumpedPage{9, true, true, 1, 0, QStringLiteral("&L&A&R2013 septembre"),
                                                            QStringLiteral("&CPage &P / &N"), true}));
    // Asking for a title row alone must leave the rest of the page setup at its defaults.
    EXPECT_EQ(read.sheets[1].page, (testSupport::DumpedPage{0, false, false, 0, 0, QString(), QString(), false}));
}

TEST_F(SavedWorkbook, ReadsBackThroughFreeXlAsTheTextsTheUserSees)
{
    saveWorkbook(book, path);
    Workbook loaded;
    loadWorkbook(loaded, path);

    ASSERT_EQ(sheetCountOf(loaded), 3);
    std::vector<qsizetype> perSheet(3, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(captionOf(sheetAt(loaded, i)), captionOf(sheetAt(book, i)));
    for (const Expected &cell : cells) {
        ++perSheet[static_cast<size_t>(cell.sheet)];
        // A loaded number has the general text of its value, not the one its format shows: the ID
        // 0001 comes back as 1. Texts come back unchanged.
        const QString shown = cell.number ? generalFloatText(cell.value) : cell.text;
        EXPECT_EQ(cellRecordAt(sheetAt(loaded, cell.sheet), cell.column, cell.row).text, shown)
            << cell.sheet << ":" << cell.column << "," << cell.row;
    }
    // Equal counts rule out extra cells, which the lookups above would not notice.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(sheetAt(loaded, i).cellCount(), perSheet[static_cast<size_t>(i)]);
}

TEST_F(SavedWorkbook, GnumericReadsItWithoutComplaint)
{
    saveWorkbook(book, path);
    QTemporaryDir output;
    const Conversion conversion = convertWithGnumeric(path, output.path());
    EXPECT_EQ(conversion.exitCode, 0);
    // Warnings on the error stream fail the test even when the exit code is 0.
    EXPECT_EQ(conversion.errors, QByteArray());
    const QStringList lines = QString::fromUtf8(testSupport::readFile(output.filePath(QStringLiteral("0.csv")))).split(u'\n');
    // Guards the access to lines[4] below.
    ASSERT_GT(lines.size(), 5);
    // The fifth line is row 4, as empty rows are written out too. The number formats are not
    // applied: 0001 appears as 1.
    EXPECT_EQ(lines[4], QStringLiteral("1,\"Café crème\",15.75,3,12.5,0.25"));
    // One line end per row, since none of the texts contains a line break.
    EXPECT_EQ(QString::fromUtf8(testSupport::readFile(output.filePath(QStringLiteral("1.csv")))).count(u'\n'), 4000);
}

TEST_F(SavedWorkbook, SavingReplacesAnExistingFileAndLeavesNothingElse)
{
    testSupport::writeFile(path, QByteArrayLiteral("an older workbook"));
    saveWorkbook(book, path);
    // The signature that opens every compound file, so the old content is gone.
    EXPECT_TRUE(testSupport::readFile(path).startsWith(QByteArrayLiteral("\xD0\xCF\x11\xE0")));
    // The listing also shows whether a working file was left beside the workbook.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("mois.xls")});
}

TEST(XlsWriter, GnumericConvertsTheWorkbookWithoutComplaint)
{
    // With a decimal point "2.5" is a number here, which the fixture's French locale would keep as
    // a text.
    ScopedLocale pointDecimal(QStringLiteral("en_US"));
    QTemporaryDir folder;
    Workbook book;
    WorkbookSheet &first = appendSheet(book, QStringLiteral("Prix"));
    const char *texts[3][3] = {{"Nom", "Prix", "Quantité"}, {"Café crème", "2.5", "3"}, {"Prix €", "", "-4"}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            setCellRecord(first, column, row, CellRecord{QString::fromUtf8(texts[row][column]), CellStyle()});
    setCellRecord(appendSheet(book, QStringLiteral("Deux")), 1, 1, CellRecord{QStringLiteral("B2"), CellStyle()});
    const QString path = folder.filePath(QStringLiteral("book.xls"));
    saveWorkbook(book, path);

    const Conversion conversion = convertWithGnumeric(path, folder.path());
    EXPECT_EQ(conversion.exitCode, 0);
    EXPECT_EQ(conversion.errors, QByteArray());
    EXPECT_EQ(QString::fromUtf8(testSupport::readFile(folder.filePath(QStringLiteral("0.csv")))),
              QStringLiteral("Nom,Prix,Quantité\n\"Café crème\",2.5,3\n\"Prix €\",,-4\n"));
    // The only cell is at column 1, row 1. Had the used range started at A1, the output would have
    // a blank first line and a leading comma.
    EXPECT_EQ(QString::fromUtf8(testSupport::readFile(folder.filePath(QStringLiteral("1.csv")))),
              QStringLiteral("B2\n")); // the used range only
}

TEST(XlsWriter, AWorkbookOverTheSimpleContainerSizeStaysReadable)
{
    // Over 7,087,104 bytes the container needs DIFAT sectors; 400,000 NUMBER cells make ~7.2 MB.
    ScopedLocale pointDecimal(QStringLiteral("en_US"));
    QTemporaryDir folder;
    Workbook book;
    WorkbookSheet &sheet = appendSheet(book, QStringLiteral("Big"));
    reserveCells(sheet, 8, 50000);
    // A NUMBER record takes 18 bytes with its header, so 400,000 of them make 7,200,000 bytes,
    // only just over the limit. Fewer cells would no longer reach it.
    for (int row = 0; row < 50000; ++row)
        for (int column = 0; column < 8; ++column)
            setCellRecord(sheet, column, row, CellRecord{generalFloatText(row + column / 10.0 + 0.01), CellStyle()});
    const QString path = folder.filePath(QStringLiteral("big.xls"));
    saveWorkbook(book, path);
    // The compound-file header itself lists 109 FAT sectors, and further ones need DIFAT sectors.
    // The size is asserted first, because a smaller file would pass the checks below without using
    // any.
    ASSERT_GT(QFileInfo(path).size(), 7087104);

    const testSupport::DumpedBook read = readWithXlrd(path);
    expectNoComplaint(read);
    ASSERT_EQ(read.sheets.size(), 1u);
    EXPECT_EQ(read.sheets[0].cells.size(), 400000u);
    // The last cell lies near the end of the sheet's data, where a broken sector chain would show.
    EXPECT_EQ(read.sheets[0].cells.at({49999, 7}).value.toDouble(), 49999 + 0.7 + 0.01);

    Workbook loaded;
    loadWorkbook(loaded, path);
    EXPECT_EQ(sheetAt(loaded, 0).cellCount(), 400000);
    EXPECT_EQ(cellRecordAt(sheetAt(loaded, 0), 7, 49999).text, generalFloatText(49999 + 0.7 + 0.01));
}

// Every value sits exactly on a limit: 31 characters in a name, column 255, row 65535 and 32767
// characters in a cell. The next test goes one past each of them.
TEST(XlsWriter, TheLargestBookBiff8HoldsIsSaved)
{
    QTemporaryDir folder;
    Workbook book;
    WorkbookSheet &sheet = appendSheet(book, QString(31, QChar(u'N')));
    setCellRecord(sheet, 255, 65535, CellRecord{QStringLiteral("last"), CellStyle()});
    // At 8224 bytes a record, this text alone needs at least four.
    setCellRecord(sheet, 0, 0, CellRecord{QString(32767, QChar(u'x')), CellStyle()});
    const QString path = folder.filePath(QStringLiteral("edge.xls"));
    saveWorkbook(book, path);

    const testSupport::DumpedBook read = readWithXlrd(path);
    expectNoComplaint(read);
    ASSERT_EQ(read.sheets.size(), 1u);
    EXPECT_EQ(read.sheets[0].name.size(), 31);
    // Counts, not indexes: row 65535 makes 65536 rows.
    EXPECT_EQ(read.sheets[0].rows, 65536);
    EXPECT_EQ(read.sheets[0].columns, 256);
    EXPECT_EQ(read.sheets[0].cells.at({65535, 255}).value.toString(), QStringLiteral("last"));
    EXPECT_EQ(read.sheets[0].cells.at({0, 0}).value.toString().size(), 32767);
}

TEST(XlsWriter, WhatBiff8CannotHoldFailsAndLeavesTheOldFileAlone)
{
    struct Case {
        const char *what;
        // Adds the offending content to a book that already holds one good sheet.
        std::function<void(Workbook &)> fill;
    };
    auto cell = [](Workbook &book, int column, int row, const QString &text) {
        setCellRecord(appendSheet(book, QStringLiteral("S")), column, row, CellRecord{text, CellStyle()});
    };
    // The returned function runs later, from the case list, so it keeps its own copy of the name.
    auto named = [](const QString &name) {
        return [name](Workbook &book) { appendSheet(book, name); };
    };
    // Rows and columns count from 0 here, so row 65536 is the 65537th. The named cases add a sheet
    // without cells, so the name alone has to cause the failure.
    const std::vector<Case> cases = {
        {"row 65537", [&](Workbook &book) { cell(book, 0, 65536, QStringLiteral("x")); }},
        {"column 257", [&](Workbook &book) { cell(book, 256, 0, QStringLiteral("1")); }},
        {"text of 32768", [&](Workbook &book) { cell(book, 0, 0, QString(32768, QChar(u'a'))); }},
        {"name of 32", named(QString(32, QChar(u'N')))},
        {"empty name", named(QString())},
        {"colon", named(QStringLiteral("a:b"))},
        {"backslash", named(QStringLiteral("a\\b"))},
        {"slash", named(QStringLiteral("a/b"))},
        {"question mark", named(QStringLiteral("a?b"))},
        {"star", named(QStringLiteral("a*b"))},
        {"brackets", named(QStringLiteral("[a]"))},
        {"quote at an end", named(QStringLiteral("'a'"))},
        {"same name twice",
         [](Workbook &book) {
             appendSheet(book, QStringLiteral("Caisse"));
             // Differs from the first name in case only, which still makes it a duplicate.
             appendSheet(book, QStringLiteral("CAISSE"));
         }},
        {"no sheet", [](Workbook &book) { clearBook(book); }},
    };
    for (const Case &test : cases) {
        // A new folder for each case, so that a leftover is reported under the case that caused
        // it.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("old.xls"));
        testSupport::writeFile(path, QByteArrayLiteral("old"));
        Workbook book;
        // A healthy sheet first: the failure must not leave a half-written file behind.
        setCellRecord(appendSheet(book, QStringLiteral("Bonne")), 0, 0, CellRecord{QStringLiteral("1"), CellStyle()});
        // The last case removes the good sheet as well, leaving a book without sheets.
        test.fill(book);
        EXPECT_FALSE(testSupport::errorMessageOf([&] { saveWorkbook(book, path); }).isEmpty()) << test.what;
        // Hidden files are listed too, so a temporary file with a leading dot would be noticed.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.xls")})
            << test.what;
        EXPECT_EQ(testSupport::readFile(path), QByteArrayLiteral("old")) << test.what;
    }
}

// A disk that fills up while the book is written (a file-size limit here): the save
// fails, and the workbook saved before is still there, whole.
TEST(XlsWriter, ADiskFullDuringTheSaveLeavesTheOldFileWhole)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("month.xls"));
    const QByteArray before = "the workbook saved last month";
    testSupport::writeFile(path, before);
    Workbook book;
    WorkbookSheet &sheet = appendSheet(book, QStringLiteral("PLU"));
    for (int row = 0; row < 3000; ++row)
        setCellRecord(sheet, 0, row, CellRecord{QStringLiteral("article %1").arg(row), CellStyle()});

    // The disk fills up in the very last bytes, which a buffered writer only sends at close.
    const QString trial = folder.filePath(QStringLiteral("trial.xls"));
    // A trial save without a limit measures how many bytes this book needs; the limit below is
    // derived from that size.
    saveWorkbook(book, trial);
    const qint64 fullSize = QFileInfo(trial).size();
    // Removed so that the final listing can expect month.xls alone.
    QFile::remove(trial);

    QString message;
    {
        // Only the last 100 bytes do not fit, so nearly all of the writing succeeds before the
        // failure. The braces lift the limit again before the checks run.
        const testSupport::ScopedFileSizeLimit limit(fullSize - 100);
        message = testSupport::errorMessageOf([&] { saveWorkbook(book, path); });
    }
    EXPECT_FALSE(message.isEmpty());
    // The old content must be intact byte for byte, so the save may not write over the target
    // before the new file is complete.
    EXPECT_EQ(testSupport::readFile(path), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("month.xls")});
}

// A path the workbook cannot be written to: a message that names it, and no file made.
TEST(XlsWriter, AnUnwritablePathIsRefusedWithItsName)
{
    QTemporaryDir folder;
    // A plain file that the second path below uses as if it were a folder.
    testSupport::writeFile(folder.filePath(QStringLiteral("a file")), QByteArrayLiteral("kept"));
    // A folder that already bears the name of the workbook to be saved, for the third path.
    QDir().mkpath(folder.filePath(QStringLiteral("a folder.xls")));
    Workbook book;
    setCellRecord(appendSheet(book, QStringLiteral("S")), 0, 0, CellRecord{QStringLiteral("1"), CellStyle()});
    for (const char *name : {"missing folder/month.xls", "a file/month.xls", "a folder.xls"}) {
        const QString path = folder.filePath(QString::fromUtf8(name));
        const QString message = testSupport::errorMessageOf([&] { saveWorkbook(book, path); });
        // Either wording passes, as long as the full path follows it.
        EXPECT_TRUE(message.startsWith(QStringLiteral("Impossible de cr\u00e9er le fichier ") + path)
                    || message.startsWith(QStringLiteral("Impossible d'enregistrer le fichier ") + path))
            << name << ": " << message.toStdString();
        // The listing covers files only, so the folder made above does not appear in it.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a file")})
            << name;
    }
    EXPECT_EQ(testSupport::readFile(folder.filePath(QStringLiteral("a file"))), QByteArrayLiteral("kept"));
}

TEST(XlsWriter, TheLimitMessagesNameTheSheetAndTheCell)
{
    Workbook book;
    // Column 2, row 9 counted from 0 is cell C10 for the user, and 40,000 characters are over the
    // limit of 32767.
    setCellRecord(appendSheet(book, QStringLiteral("EAN")), 2, 9, CellRecord{QString(40000, QChar(u'a')), CellStyle()});
    QBuffer device;
    device.open(QIODevice::WriteOnly);
    // Writes to a device in memory, so the message cannot take its details from a file name.
    const QString message = testSupport::errorMessageOf([&] { writeWorkbook(book, device); });
    EXPECT_TRUE(message.contains(QStringLiteral("C10"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("EAN"))) << message.toStdString();
    // The limits have to be checked before the first byte goes out, as the device would keep
    // whatever it had received.
    EXPECT_EQ(device.size(), 0);
}
