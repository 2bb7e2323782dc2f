#include "xls/XlsReader.h"

#include "TestSupport.h"

#include "text/TextHelpers.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zolen;

using testSupport::ScopedLocale;

namespace {

class XlsReader : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        setCellRecord(appendSheet(book, QStringLiteral("Before")), 0, 0, CellRecord{QStringLiteral("kept"), CellStyle()});
    }

    void expectBookUnchanged()
    {
        ASSERT_EQ(sheetCountOf(book), 1);
        EXPECT_EQ(cellRecordAt(sheetAt(book, 0), 0, 0).text, QStringLiteral("kept"));
    }

    QTemporaryDir folder;
    Workbook book;
};

} // namespace

TEST_F(XlsReader, AMissingFileIsAnInvalidFileName)
{
    const QString path = folder.filePath(QStringLiteral("absent.xls"));
    EXPECT_EQ(testSupport::errorMessageOf([&] { loadWorkbook(book, path); }), QStringLiteral("Invalid file ") + path + QStringLiteral(" name"));
    EXPECT_EQ(testSupport::errorMessageOf([&] { loadWorkbook(book, folder.path()); }),
              QStringLiteral("Invalid file ") + folder.path() + QStringLiteral(" name"));
    expectBookUnchanged();
}

TEST_F(XlsReader, AFileFreeXlRefusesFailsWithItsNameAndLeavesTheBookAlone)
{
    // A text file, the first sectors of a real workbook, and a damaged header.
    Workbook saved;
    setCellRecord(appendSheet(saved, QStringLiteral("S")), 0, 0, CellRecord{QString(20000, QChar(u'x')), CellStyle()});
    const QString whole = folder.filePath(QStringLiteral("whole.xls"));
    saveWorkbook(saved, whole);
    // A compound-file header on which FreeXL 1.0.6 reads past its own buffer (found by fuzzing).
    QByteArray damaged = QByteArray::fromHex("d0cf11e0a1b11ae1ffff00000000010100000000003f00003e000300feff0900"
                                             "0600ffffffffffffffffffffffff0000")
                         + QByteArray(464, '\xff');
    damaged[0xbb] = '\x3b';
    const QByteArray files[] = {QByteArrayLiteral("Nom;Prix\r\nCafé;2,5\r\n"), testSupport::readFile(whole).left(4096),
                                damaged};
    for (const QByteArray &bytes : files) {
        const QString path = folder.filePath(QStringLiteral("xz0001.xls"));
        testSupport::writeFile(path, bytes);
        const QString message = testSupport::errorMessageOf([&] { loadWorkbook(book, path); });
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path))) << message.toStdString();
        expectBookUnchanged();
    }
}

// A sheet whose size record claims more rows or columns than an .xls file holds (found by
// fuzzing: 536,870,912 rows kept the reader busy for hours) is refused at once.
TEST_F(XlsReader, ASheetSizeBeyondTheFormatIsRefused)
{
    Workbook saved;
    setCellRecord(appendSheet(saved, QStringLiteral("S")), 1, 2, CellRecord{QStringLiteral("x"), CellStyle()});
    const QString path = folder.filePath(QStringLiteral("xz0001.xls"));
    saveWorkbook(saved, path);
    const QByteArray bytes = testSupport::readFile(path);
    // The size record: type 0x0200, 14 bytes: first row, last row + 1 (32 bits each), columns.
    const qsizetype record = bytes.indexOf(QByteArray::fromHex("00020e00"));
    ASSERT_GE(record, 0);
    for (const QByteArray &size : {QByteArray::fromHex("00000020"), QByteArray::fromHex("01000100")}) {
        QByteArray damaged = bytes;
        damaged.replace(record + 8, 4, size);
        testSupport::writeFile(path, damaged);
        const QString message = testSupport::errorMessageOf([&] { loadWorkbook(book, path); });
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path))) << message.toStdString();
        expectBookUnchanged();
    }
    // 256 columns are still read.
    QByteArray widest = bytes;
    widest.replace(record + 14, 2, QByteArray::fromHex("0001"));
    testSupport::writeFile(path, widest);
    loadWorkbook(book, path);
    EXPECT_EQ(cellRecordAt(sheetAt(book, 0), 1, 2).text, QStringLiteral("x"));
}

TEST_F(XlsReader, AWorkbookAnotherProgramWroteReadsAsTheSpreadsheetShowsIt)
{
    ScopedLocale french(QStringLiteral("fr_FR"));
    const QString csv = folder.filePath(QStringLiteral("caisse.csv"));
    const QString path = folder.filePath(QStringLiteral("caisse.xls"));
    testSupport::writeFile(csv, QStringLiteral("Nom,Prix,Quantité,Jour\n\"Café crème\",2.5,3,2015-03-01\n"
                                               "\"Prix €\",-1250.75,,\n")
                                    .toUtf8());
    QProcess gnumeric;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    gnumeric.setProcessEnvironment(environment);
    gnumeric.start(QStringLiteral("ssconvert"), {QStringLiteral("-T"), QStringLiteral("Gnumeric_Excel:excel_biff8"), csv, path});
    ASSERT_TRUE(gnumeric.waitForFinished(60000));
    ASSERT_EQ(gnumeric.exitCode(), 0) << gnumeric.readAllStandardError().toStdString();

    loadWorkbook(book, path);
    ASSERT_EQ(sheetCountOf(book), 1);
    const WorkbookSheet &sheet = sheetAt(book, 0);
    const QStringList expected[] = {
        {QStringLiteral("Nom"), QStringLiteral("Prix"), QStringLiteral("Quantité"), QStringLiteral("Jour")},
        {QStringLiteral("Café crème"), QStringLiteral("2,5"), QStringLiteral("3"), QStringLiteral("2015-03-01")},
        {QStringLiteral("Prix €"), QStringLiteral("-1250,75"), QString(), QString()},
    };
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(cellRecordAt(sheet, column, row).text, expected[row][column]) << column << "," << row;
    EXPECT_EQ(sheet.cellCount(), 10);
    // Numbers are loaded as number cells, dates as texts.
    EXPECT_TRUE(sheet.find(1, 1)->holdsNumber());
    EXPECT_EQ(sheet.find(1, 2)->number(), -1250.75);
    EXPECT_TRUE(shownCellAt(sheet, 2, 1).isNumber);
    EXPECT_FALSE(shownCellAt(sheet, 3, 1).isNumber);
    EXPECT_FALSE(shownCellAt(sheet, 0, 1).isNumber);
}

// FreeXL 1.0.6 crashes on some damaged sheets (found by fuzzing: a cell record turned into
// an empty size record). Each cell record of a saved sheet is damaged so in turn: every load
// gives a book or a clear error, and this program lives on.
TEST_F(XlsReader, ADamagedSheetThatCrashesTheLibraryNeverTakesTheProgramDown)
{
    Workbook saved;
    WorkbookSheet &sheet = appendSheet(saved, QStringLiteral("S"));
    for (int row = 0; row < 40; ++row) {
        setCellRecord(sheet, 0, row, CellRecord{QStringLiteral("ART%1").arg(row), CellStyle()});
        setCellNumber(sheet, 1, row, row * 1.5, CellStyle());
    }
    const QString path = folder.filePath(QStringLiteral("xz0001.xls"));
    saveWorkbook(saved, path);
    const QByteArray bytes = testSupport::readFile(path);
    int damagedCells = 0;
    int refused = 0;
    // LABELSST records: type 0x00FD, 10 bytes.
    for (qsizetype record = bytes.indexOf(QByteArray::fromHex("fd000a00")); record >= 0;
         record = bytes.indexOf(QByteArray::fromHex("fd000a00"), record + 1)) {
        QByteArray damaged = bytes;
        damaged.replace(record, 4, QByteArray::fromHex("00020000"));
        testSupport::writeFile(path, damaged);
        Workbook loaded;
        const QString message = testSupport::errorMessageOf([&] { loadWorkbook(loaded, path); });
        ++damagedCells;
        if (!message.isEmpty()) {
            ++refused;
            EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path))) << message.toStdString();
        }
    }
    EXPECT_EQ(damagedCells, 40);
    EXPECT_GT(refused, 0);
}

// The reader program stops without an answer (crashed, or cut short), answers garbage, or
// cannot be started: a clear error naming the file or the program, the book as it was.
TEST_F(XlsReader, AReaderThatFailsGivesAClearErrorAndLeavesTheBookAlone)
{
    const QString path = folder.filePath(QStringLiteral("xz0001.xls"));
    saveWorkbook(book, path);
    const QString reader = folder.filePath(QStringLiteral("reader.sh"));
    const QString original = workbookReaderProgram();
    struct Case {
        const char *script;
        const char *says;
    };
    const Case cases[] = {
        {"kill -SEGV $$", "n'est pas un classeur Excel lisible."},
        {"printf 'ZXL1'", "n'est pas un classeur Excel lisible."},
        {"head -c 6 /dev/zero", "n'est pas un classeur Excel lisible."},
        {"\"$0.real\" \"$@\"; exit 3", "n'est pas un classeur Excel lisible."},
    };
    QFile::link(original, reader + QStringLiteral(".real"));
    for (const Case &c : cases) {
        testSupport::writeFile(reader, QByteArray("#!/bin/sh\n") + c.script + "\n");
        QFile::setPermissions(reader, QFile::permissions(reader) | QFileDevice::ExeOwner);
        setWorkbookReaderProgram(reader);
        const QString message = testSupport::errorMessageOf([&] { loadWorkbook(book, path); });
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path)) && message.endsWith(QLatin1String(c.says)))
            << c.script << ": " << message.toStdString();
        expectBookUnchanged();
    }
    setWorkbookReaderProgram(folder.filePath(QStringLiteral("absent")));
    const QString message = testSupport::errorMessageOf([&] { loadWorkbook(book, path); });
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(folder.filePath(QStringLiteral("absent")))))
        << message.toStdString();
    expectBookUnchanged();

    setWorkbookReaderProgram(reader + QStringLiteral(".real"));
    loadWorkbook(book, path); // the real reader behind the same seam reads it
    EXPECT_EQ(cellRecordAt(sheetAt(book, 0), 0, 0).text, QStringLiteral("kept"));
    setWorkbookReaderProgram(original);
}
