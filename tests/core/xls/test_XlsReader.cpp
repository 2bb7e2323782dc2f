#include "xls/XlsReader.h"

#include "text/TextHelpers.h"
#include "TestSupport.h"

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
    // A text file, and the first sectors of a real workbook.
    Workbook saved;
    setCellRecord(appendSheet(saved, QStringLiteral("S")), 0, 0, CellRecord{QString(20000, QChar(u'x')), CellStyle()});
    const QString whole = folder.filePath(QStringLiteral("whole.xls"));
    saveWorkbook(saved, whole);
    const QByteArray files[] = {QByteArrayLiteral("Nom;Prix\r\nCafé;2,5\r\n"), testSupport::readFile(whole).left(4096)};
    for (const QByteArray &bytes : files) {
        const QString path = folder.filePath(QStringLiteral("xz0001.xls"));
        testSupport::writeFile(path, bytes);
        const QString message = testSupport::errorMessageOf([&] { loadWorkbook(book, path); });
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path))) << message.toStdString();
        expectBookUnchanged();
    }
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
