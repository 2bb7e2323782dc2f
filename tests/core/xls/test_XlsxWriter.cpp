/*
 * Saves workbooks to disk and judges the .xlsx files by what independent readers find in them. The
 * fixture SavedBothWays fills one book, saves it as .xls and as .xlsx, and its tests take the .xls
 * file as the reference for cells, layout and values. The remaining tests build their own books:
 * one checks that numbers and texts survive exactly, the others that a failed save throws and
 * leaves the folder as it was.
 */
#include "xls/XlsxWriter.h"

#include "TestSupport.h"
#include "WorkbookDump.h"

#include "text/TextHelpers.h"
#include "xls/Workbook.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>
#include <limits>

using namespace zolen;

using testSupport::DumpedBook;
using testSupport::ScopedLocale;

namespace {

// A book as the report tables make it, under a decimal comma: a titled, printed sheet of
// IDs, designations, amounts and counts; texts that read as numbers or do not; a sheet of
// many rows and long texts; an empty sheet.
class SavedBothWays : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        CellStyle bold;
        bold.bold = true;
        CellStyle id;
        id.number = digitsFormat(4);
        CellStyle amount;
        amount.number = amountFormat();
        CellStyle boldAmount = amount;
        boldAmount.bold = true;
        CellStyle asText;
        asText.textFormat = true;

        WorkbookSheet &plu = appendSheet(book, QStringLiteral("ARTICLES PLU"));
        setCellRecord(plu, 0, 0, CellRecord{QStringLiteral("ARTICLES PLU"), bold});
        setCellRecord(plu, 0, 2, CellRecord{QStringLiteral("Euro"), CellStyle()});
        const char *headers[] = {"ID", "DESIGNATION", "TOTAL", "01-09-13", "02-09-13"};
        for (int column = 0; column < 5; ++column)
            setCellRecord(plu, column, 3, CellRecord{QString::fromUtf8(headers[column]), CellStyle()});
        // Figures of up to 15 significant digits, as the report tables add them up.
        const double amounts[][3] = {{220.4, 30.1, 190.3}, {3.3, 3.3, 0}, {1234567.5, 98765.4321098765, -12}};
        // Rows 4 to 6, counted from 0. The IDs are "0001" to "0003", padded with zeros to the 4
        // digits of their format, and the last row's amounts are bold.
        for (int i = 0; i < 3; ++i) {
            setCellRecord(plu, 0, 4 + i, CellRecord{QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0')), id});
            setCellRecord(plu, 1, 4 + i, CellRecord{QStringLiteral("Café n°%1 €").arg(i), CellStyle()});
            for (int column = 0; column < 3; ++column)
                setCellNumber(plu, 2 + column, 4 + i, amounts[i][column], i == 2 ? boldAmount : amount);
        }
        setCellRecord(plu, 0, 8, CellRecord{QStringLiteral("ABC"), id}); // not a number: stays text
        // With the French decimal comma "12,5" reads as the number 12.5, while "12.5" stays text.
        // Next to them "007" reads as a number too, but its text format keeps it as written.
        setCellRecord(plu, 1, 8, CellRecord{QStringLiteral("12,5"), CellStyle()});
        setCellRecord(plu, 2, 8, CellRecord{QStringLiteral("12.5"), CellStyle()});
        setCellRecord(plu, 3, 8, CellRecord{QStringLiteral("007"), asText});
        setCellNumber(plu, 4, 8, 17, CellStyle());
        setCellNumber(plu, 5, 8, std::numeric_limits<double>::infinity(), CellStyle());
        // Columns come first here: two columns and four rows stay in view. The page setup ends
        // with the title row, 3 counted from 0, which is the row of headers, and the number of
        // title columns.
        plu.freeze(2, 4);
        plu.setPageSetup(PageSetup{9, true, true, true, QStringLiteral("&L&A&R2013 septembre"),
                                   QStringLiteral("&CPage &P / &N"), 3, 2});

        WorkbookSheet &long_ = appendSheet(book, QStringLiteral("Überblick €"));
        // Odd rows have the amount format and even rows the general one. Multiples of 1.25 are
        // exact in binary, so they compare without rounding. The gnumeric test expects this same
        // count of 3000 rows.
        for (int row = 0; row < 3000; ++row) {
            setCellRecord(long_, 0, row, CellRecord{QStringLiteral("Article n°%1 été").arg(row), CellStyle()});
            setCellNumber(long_, 1, row, row * 1.25, row % 2 ? amount : CellStyle());
        }
        setCellRecord(long_, 2, 10, CellRecord{QString(3000, QChar(u'é')), CellStyle()});
        long_.freeze(0, 1);
        appendSheet(book, QStringLiteral("VIDE"));
    }

    // The book saved as .xls and .xlsx, read back by xlrd and openpyxl.
    std::pair<DumpedBook, DumpedBook> savedBothWays()
    {
        // The extension of the path chooses the format, so the same book object goes through both
        // writers.
        saveWorkbook(book, xls);
        saveWorkbook(book, xlsx);
        return {testSupport::readWithXlrd(xls), testSupport::readWithOpenpyxl(xlsx)};
    }

    // A member rather than a local of SetUp: the locale must be in force while the book is filled
    // and still be so when the test body saves it.
    ScopedLocale french{QStringLiteral("fr_FR")};
    // Must stay above the two paths, which are built from it: members are initialised in the order
    // of their declaration.
    QTemporaryDir folder;
    const QString xls = folder.filePath(QStringLiteral("mois.xls"));
    const QString xlsx = folder.filePath(QStringLiteral("mois.xlsx"));
    Workbook book;
};

} // namespace

TEST_F(SavedBothWays, OpenpyxlSeesTheCellsXlrdSeesInTheXlsFile)
{
    const auto [xls, xlsx] = savedBothWays();
    ASSERT_EQ(xlsx.sheets.size(), 3u);
    ASSERT_EQ(xls.sheets.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const testSupport::DumpedSheet &expected = xls.sheets[i];
        const testSupport::DumpedSheet &seen = xlsx.sheets[i];
        EXPECT_EQ(seen.name, expected.name);
        // Equal counts, together with finding each expected position below, mean that the .xlsx
        // file has no cell too many either.
        EXPECT_EQ(seen.cells.size(), expected.cells.size()) << i;
        for (const auto &[position, cell] : expected.cells) {
            const auto at = seen.cells.find(position);
            // Has to stop the test, as the iterator is dereferenced on the next line.
            ASSERT_NE(at, seen.cells.end()) << i << ": " << position.first << "," << position.second;
            const testSupport::DumpedCell &other = at->second;
            EXPECT_EQ(other.type, cell.type) << position.first << "," << position.second;
            // Type 2 is a number and type 1 a text. Numbers are compared as doubles and exactly,
            // so that two spellings of one value do not count as a difference.
            if (cell.type == 2)
                EXPECT_EQ(other.value.toDouble(), cell.value.toDouble()) << position.first << "," << position.second;
            else
                EXPECT_EQ(other.value.toString(), cell.value.toString()) << position.first << "," << position.second;
            EXPECT_EQ(other.weight, cell.weight) << position.first << "," << position.second;
            EXPECT_EQ(other.format, cell.format) << position.first << "," << position.second;
        }
    }
    // What the book holds, as both readers see it.
    const auto &plu = xlsx.sheets[0].cells;
    // Positions here are row, then column, the reverse of setCellRecord and setCellNumber: {4, 2}
    // is the cell set with column 2, row 4. The ID "0001" has become the number 1, and its format
    // brings the zeros back.
    EXPECT_EQ(plu.at({4, 0}).format, QStringLiteral("0000"));
    EXPECT_EQ(plu.at({4, 0}).value.toDouble(), 1);
    EXPECT_EQ(plu.at({4, 2}).format, QStringLiteral("#,##0.00"));
    EXPECT_EQ(plu.at({4, 2}).value.toDouble(), 220.4);
    EXPECT_EQ(plu.at({6, 3}).value.toDouble(), 98765.4321098765);
    EXPECT_EQ(plu.at({8, 0}).value.toString(), QStringLiteral("ABC"));
    EXPECT_EQ(plu.at({8, 1}).value.toDouble(), 12.5);
    EXPECT_EQ(plu.at({8, 2}).value.toString(), QStringLiteral("12.5"));
    EXPECT_EQ(plu.at({8, 3}).value.toString(), QStringLiteral("007"));
    EXPECT_EQ(plu.at({8, 3}).format, QStringLiteral("@"));
    EXPECT_EQ(plu.at({8, 5}).type, 1);  // infinity has no number form: its text
}

TEST_F(SavedBothWays, WidthsPanesAndPrintingAreTheXlsFilesToo)
{
    const auto [xls, xlsx] = savedBothWays();
    ASSERT_EQ(xlsx.sheets.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const testSupport::DumpedSheet &expected = xls.sheets[i];
        const testSupport::DumpedSheet &seen = xlsx.sheets[i];
        // .xlsx widths are whole pixels, of 7 to a digit.
        ASSERT_EQ(seen.widths.size(), expected.widths.size()) << i;
        // Widths are in 256ths of a character. The tolerance is an integer division, 256 / 7 = 36,
        // which is one pixel rounded down.
        for (const auto &[column, width] : expected.widths)
            EXPECT_NEAR(seen.widths.at(column), width, 256 / 7) << i << ": " << column;
        EXPECT_EQ(QList<int>({seen.frozenRows, seen.frozenColumns, seen.titleFirstRow, seen.titleRows, seen.titleColumns}),
                  QList<int>({expected.frozenRows, expected.frozenColumns, expected.titleFirstRow, expected.titleRows,
                              expected.titleColumns}))
            << i;
        EXPECT_EQ(seen.page.paper, expected.page.paper) << i;
        EXPECT_EQ(seen.page.landscape, expected.page.landscape) << i;
        EXPECT_EQ(seen.page.fitToPage, expected.page.fitToPage) << i;
        EXPECT_EQ(seen.page.header, expected.page.header) << i;
        EXPECT_EQ(seen.page.footer, expected.page.footer) << i;
        EXPECT_EQ(seen.page.centred, expected.page.centred) << i;
    }
    const testSupport::DumpedSheet &plu = xlsx.sheets[0];
    // The comparison above would also pass if both files lacked a setting, so the values are
    // checked against SetUp: freeze(2, 4) gives 4 rows and 2 columns, and the page setup's 3 and 2
    // give one title row at index 3 and two title columns.
    EXPECT_EQ(QList<int>({plu.frozenRows, plu.frozenColumns, plu.titleFirstRow, plu.titleRows, plu.titleColumns}),
              QList<int>({4, 2, 3, 1, 2}));
    EXPECT_TRUE(plu.page.landscape);
    EXPECT_EQ(plu.page.fitWidth.toInt(), 1);
    // A height of 0 sets no limit: the sheet is one page wide and as many pages long as it needs.
    EXPECT_EQ(plu.page.fitHeight.toInt(), 0);
    // Each count is that of the column's longest text as displayed: 11 characters in column 1, and
    // in column 2 the 12 of 1234567.5 with its group separators and two decimals.
    EXPECT_NEAR(plu.widths.at(1), fittedColumnWidth(11) * 256, 256 / 7);  // "DESIGNATION"
    EXPECT_NEAR(plu.widths.at(2), fittedColumnWidth(12) * 256, 256 / 7);  // "1 234 567,50"
}

// Two more readers: Python's zipfile checks every part's CRC-32, and gnumeric, which reads
// either file, finds in the .xlsx file the values it finds in the .xls file.
TEST_F(SavedBothWays, ZipfileChecksThePartsAndGnumericReadsTheXlsValues)
{
    saveWorkbook(book, xls);
    saveWorkbook(book, xlsx);
    std::vector<QString> names;
    for (const auto &[name, bytes] : testSupport::readZipWithPython(xlsx))
        names.push_back(name);
    // The order counts in this comparison: the names are listed by character code, "[" before "_"
    // before the letters. Each of the book's three sheets has a part of its own.
    EXPECT_EQ(names, std::vector<QString>({"[Content_Types].xml", "_rels/.rels", "docProps/app.xml", "docProps/core.xml",
                                           "xl/_rels/workbook.xml.rels", "xl/styles.xml", "xl/workbook.xml",
                                           "xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml",
                                           "xl/worksheets/sheet3.xml"}));
    QString log;
    const QJsonArray fromXlsx = testSupport::readWithGnumeric(xlsx, &log);
    EXPECT_FALSE(log.contains(QStringLiteral("damaged"))) << log.toStdString();
    const QJsonArray fromXls = testSupport::readWithGnumeric(xls);
    ASSERT_EQ(fromXlsx.size(), 3);
    // The indexes are sheet, row, column: row 6 is the third row of amounts and column 2 its
    // total. This and the row count below make sure that the final comparison is not between two
    // empty results.
    EXPECT_EQ(fromXlsx.at(0).toArray().at(6).toArray().at(2).toDouble(), 1234567.5);
    EXPECT_EQ(fromXlsx.at(1).toArray().size(), 3000);
    EXPECT_EQ(fromXlsx, fromXls);
}

// Figures that need all 17 digits come back as the very same doubles, and texts with what
// XML escapes come back whole; what XML cannot hold at all is in the format's own escape,
// which spreadsheet programs undo (openpyxl leaves it as it stands).
TEST(XlsxWriter, NumbersAndTextsReadBackExactly)
{
    // The last literal is 2^53 + 1, which no double can hold: it is already 9007199254740992 when
    // stored, and that is the value expected back. The one before it is rounded in the same way.
    const double numbers[] = {0.1 + 0.2, 1.0 / 3, 98765.43210987651, 8312.440000000001, 2.0 / 3 * 1e-300,
                              -1.7976931348623157e308, 123456789012345678.0, 9007199254740993.0};
    // The carriage return is the delicate one: an XML parser turns a bare one into a line feed, so
    // it comes back only if written as a character reference. Spaces at either end need
    // xml:space="preserve".
    const QString texts[] = {QStringLiteral("R&D <1> > \"x\" 'y'"), QStringLiteral("a\tb\nc\rd"),
                             QStringLiteral("  spaces kept  "), QStringLiteral("12,5 €")};
    Workbook book;
    WorkbookSheet &sheet = appendSheet(book, QStringLiteral("Données"));
    for (size_t i = 0; i < std::size(numbers); ++i)
        setCellNumber(sheet, 0, int(i), numbers[i], CellStyle());
    for (size_t i = 0; i < std::size(texts); ++i)
        setCellRecord(sheet, 1, int(i), CellRecord{texts[i], CellStyle{false, true, {}}});
    // U+0007 is not allowed in XML and becomes _x0007_. The text's own "_x0041_" looks like such
    // an escape and would be undone to "A", so its first underscore is escaped in turn, as
    // _x005F_.
    setCellRecord(sheet, 2, 0, CellRecord{QStringLiteral("bell\x07 _x0041_"), CellStyle()});
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("exact.xlsx"));
    saveWorkbook(book, path);

    // Taken by value, because the book that the reader returns is a temporary and is gone after
    // this line.
    const auto cells = testSupport::readWithOpenpyxl(path).sheets.at(0).cells;
    for (size_t i = 0; i < std::size(numbers); ++i) {
        EXPECT_EQ(cells.at({int(i), 0}).type, 2);
        EXPECT_EQ(cells.at({int(i), 0}).value.toDouble(), numbers[i]) << i;
    }
    for (size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(cells.at({int(i), 1}).value.toString(), texts[i]) << i;
    EXPECT_EQ(cells.at({0, 2}).value.toString(), QStringLiteral("bell_x0007_ _x005F_x0041_"));
}

TEST(XlsxWriter, WhatXlsxCannotHoldFailsAndLeavesTheOldFileAlone)
{
    struct Case {
        const char *what;
        std::function<void(Workbook &)> fill;
    };
    // Each case goes just past a limit of the format: 32767 characters in a cell, 31 in a sheet
    // name, and names that must differ by more than case.
    const std::vector<Case> cases = {
        {"text of 32768",
         [](Workbook &book) {
             setCellRecord(appendSheet(book, QStringLiteral("S")), 2, 9, CellRecord{QString(32768, QChar(u'a')), {}});
         }},
        {"name of 32", [](Workbook &book) { appendSheet(book, QString(32, QChar(u'N'))); }},
        {"same name twice",
         [](Workbook &book) {
             appendSheet(book, QStringLiteral("Caisse"));
             appendSheet(book, QStringLiteral("CAISSE"));
         }},
    };
    for (const Case &test : cases) {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("old.xlsx"));
        testSupport::writeFile(path, QByteArrayLiteral("old"));
        Workbook book;
        // A valid sheet comes first, so the fault lies in a later one. The fill runs outside
        // errorMessageOf: the book itself accepts the content, and it is the save that has to
        // refuse it.
        setCellRecord(appendSheet(book, QStringLiteral("Bonne")), 0, 0, CellRecord{QStringLiteral("1"), CellStyle()});
        test.fill(book);
        const QString message = testSupport::errorMessageOf([&] { saveWorkbook(book, path); });
        EXPECT_TRUE(message.contains(QStringLiteral(".xlsx"))) << test.what << ": " << message.toStdString();
        // Hidden files are listed too, so that a temporary file left behind under a dotted name
        // would show.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.xlsx")})
            << test.what;
        EXPECT_EQ(testSupport::readFile(path), QByteArrayLiteral("old")) << test.what;
    }
    // The cell is named.
    Workbook book;
    // Column 2 and row 9, counted from 0, are C10 in the sheet's own naming.
    setCellRecord(appendSheet(book, QStringLiteral("EAN")), 2, 9, CellRecord{QString(32768, QChar(u'a')), {}});
    QTemporaryDir folder;
    EXPECT_TRUE(testSupport::errorMessageOf([&] { saveWorkbook(book, folder.filePath(QStringLiteral("a.xlsx"))); })
                    .contains(QStringLiteral("C10")));
}

// A disk that fills up while the book is written (a file-size limit here, smaller than
// the finished file): the save fails, and the workbook saved before is still there, whole.
TEST(XlsxWriter, ADiskFullDuringTheSaveLeavesTheOldFileWhole)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("month.XLSX"));
    const QByteArray before = "the workbook saved last month";
    testSupport::writeFile(path, before);
    Workbook book;
    WorkbookSheet &sheet = appendSheet(book, QStringLiteral("PLU"));
    for (int row = 0; row < 3000; ++row)
        setCellRecord(sheet, 0, row, CellRecord{QStringLiteral("article %1").arg(row), CellStyle()});
    // A save without the limit first shows that this book can be written and takes more than 4000
    // bytes. Without that, the limited save might fail for another reason, or not reach the limit
    // at all.
    const QString trial = folder.filePath(QStringLiteral("trial.xlsx"));
    saveWorkbook(book, trial);
    EXPECT_TRUE(testSupport::readFile(trial).startsWith("PK"));  // chosen by the extension, in any case
    ASSERT_GT(QFileInfo(trial).size(), 4000);
    // The folder must hold just the old file again, since its whole listing is compared at the
    // end.
    QFile::remove(trial);

    QString message;
    {
        // The limit lasts for this block only, so the checks that follow run without it; message
        // is declared outside to outlive the block.
        const testSupport::ScopedFileSizeLimit limit(4000);
        message = testSupport::errorMessageOf([&] { saveWorkbook(book, path); });
    }
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(testSupport::readFile(path), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("month.XLSX")});
}
