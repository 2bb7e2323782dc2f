// zolen-cli workbook end to end: a store month in, an .xls out, read back
// through the FreeXL reader; exit codes for failures and usage errors.
#include "TestSupport.h"
#include "WorkbookDump.h"

#include "xls/Workbook.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zolen;

using testSupport::runCli;
using testSupport::writeFile;

namespace {

// Builds a report file: eight header pairs, an empty line, the column titles, then the data rows
// from the eleventh line on. Report 4 of 4 September 2013 gets FILE004 and 04-09-2013.
QByteArray model4Report(int report, const QDate &day, const QList<QByteArray> &data)
{
    auto line = [](const QByteArray &a, const QByteArray &b) { return "\"" + a + "\",\"" + b + "\"\r\n"; };
    QByteArray bytes = line("MODELE", "") + line("MACHINE", "MC#01") + line("RAPPORT", "X")
                       + line("FICHIER", "FILE" + QByteArray::number(report).rightJustified(3, '0'))
                       + line("MODE", "Z") + line("COMPTEUR Z", "0004")
                       + line("DATE", day.toString("dd-MM-yyyy").toLatin1()) + line("HEURE", "10:19")
                       + "\r\n" + "\"ENREGISTREMENT\",\"DESIGNATION\",\"QUANTITE/No\",\"MONTANT\"\r\n";
    // Rows are added as given, so the caller supplies quotes, commas and Windows-1252 bytes. This
    // lets a test write a faulty row.
    for (const QByteArray &d : data)
        bytes += d + "\r\n";
    return bytes;
}

// Holds a temporary store and a default output path inside the same home. Tests fill the store
// with put, start the command with run, then load the saved file to check its cells.
class WorkbookCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        output = home.filePath("month.xls");
    }
    // The month is a folder such as 2013/09. Using the same name again replaces the report, which
    // the failure test relies on.
    void put(const QString &month, const QString &name, int report, const QDate &day,
             const QList<QByteArray> &data)
    {
        writeFile(home.filePath("DataXZ/" + month + "/" + name), model4Report(report, day, data));
    }
    testSupport::ProcessResult run(const QStringList &arguments)
    {
        return runCli(QStringList({"--home", home.path(), "--model", "4", "workbook"}) + arguments);
    }

    QTemporaryDir home;
    QString output;
};

TEST_F(WorkbookCommandTest, SavesTheNewestMonth)
{
    // The older month must not show: neither in the date range of the log nor in the sheets.
    put("2013/08", "Z001_30.CSV", 1, QDate(2013, 8, 30), {R"("0000","OLD","1","1.00")"});
    put("2013/09", "Z001_03.CSV", 1, QDate(2013, 9, 3), {R"("0000","CA BRUT","4","8.50")"});
    // An ordinary literal, because a raw string would keep the escape for É as plain characters.
    // The other row has a comma between thousands, which must be read as 1001.6.
    put("2013/09", "Z004_04.CSV", 4, QDate(2013, 9, 4),
        {"\"0001\",\"CAF\xC9\",\"2\",\"4.00\"", R"("0002","COCA","1","1,001.60")"});  // Windows-1252
    const auto result = run({"--output", output});
    ASSERT_EQ(result.exitCode, 0) << result.out.toStdString() << result.err.toStdString();
    EXPECT_EQ(result.out, QString::fromUtf8("Importation des fichiers dans Excel...\n"
                                            " - Zolen a trouvé des données du 03-09-13 au 04-09-13\n"));

    Workbook book;
    loadWorkbook(book, output);
    // One sheet for each report number that has data: 1 gives the functions and 4 the PLU items.
    ASSERT_EQ(sheetCountOf(book), 2);
    const WorkbookSheet &functions = sheetAt(book, 0);
    const WorkbookSheet &plu = sheetAt(book, 1);
    EXPECT_EQ(captionOf(functions), "FONCTIONS");
    EXPECT_EQ(captionOf(plu), "ARTICLES PLU");
    EXPECT_EQ(cellRecordAt(functions, 0, 0).text, "FONCTIONS");
    EXPECT_EQ(cellRecordAt(functions, 0, 2).text, "Euro");
    // Cells are addressed by column, then row. Row 3 holds the days, with 3 September in column 3
    // and 4 September in column 4.
    EXPECT_EQ(cellRecordAt(functions, 3, 3).text, "03-09-13");
    EXPECT_EQ(cellRecordAt(functions, 4, 3).text, "04-09-13");
    EXPECT_EQ(cellRecordAt(functions, 1, 4).text, "CA BRUT");
    // Column 2 holds the month's figure and the columns after it the days. Report 1 exists for the
    // 3rd alone, so the month equals that day and the 4th stays empty.
    EXPECT_EQ(cellRecordAt(functions, 2, 4).text, "8.5");
    EXPECT_EQ(cellRecordAt(functions, 3, 4).text, "8.5");
    EXPECT_EQ(cellRecordAt(functions, 4, 4).text, "");
    EXPECT_EQ(cellRecordAt(plu, 1, 4).text, QString::fromUtf8("CAFÉ"));
    // COCA is the second item, hence row 5, and was sold on the 4th, hence column 4.
    EXPECT_EQ(cellRecordAt(plu, 4, 5).text, "1001.6");
    // Quantities form a second block below the amounts: its title is in row 7, and the two items
    // follow in rows 9 and 10.
    EXPECT_EQ(cellRecordAt(plu, 0, 7).text, QString::fromUtf8("Quantité/No"));
    EXPECT_EQ(cellRecordAt(plu, 2, 9).text, "2");
    EXPECT_EQ(cellRecordAt(plu, 2, 10).text, "1");
}

// Figures are written with the regional decimal separator and saved as numbers.
TEST_F(WorkbookCommandTest, FrenchLocaleSavesNumbers)
{
    put("2013/09", "Z001_03.CSV", 1, QDate(2013, 9, 3), {R"("0000","CA BRUT","4","8.50")"});
    const QByteArray previous = qgetenv("LC_ALL");
    qputenv("LC_ALL", "fr_FR.UTF-8");
    const auto result = run({"--output", output});
    // Restored before the assertion, which would leave the test on failure and keep the French
    // locale for later tests.
    qputenv("LC_ALL", previous);
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // A number reads back in each locale's form; a text would keep its characters.
    for (const char *locale : {"C", "fr_FR"}) {
        // This changes the locale of the test process, which reads the file; the command ran under
        // LC_ALL.
        testSupport::ScopedLocale reading(locale);
        Workbook book;
        loadWorkbook(book, output);
        EXPECT_EQ(cellRecordAt(sheetAt(book, 0), 2, 4).text, QString(locale) == "C" ? "8.5" : "8,5");
    }
    Workbook book;
    loadWorkbook(book, output);
    EXPECT_EQ(cellRecordAt(sheetAt(book, 0), 1, 4).text, "CA BRUT");
}

// A Dutch installation logs and names its sheets in Dutch, and the command line
// neither asks for a language nor writes the settings or the translation file.
TEST_F(WorkbookCommandTest, SpeaksTheStoredLanguage)
{
    // Report 5 is used here, whose sheet must be named AFDELINGEN.
    put("2013/09", "Z005_03.CSV", 5, QDate(2013, 9, 3), {R"("0001","BOISSONS","4","8.50")"});
    const QString translations = home.filePath("Zolen_Tra.ini");
    const QString maker = home.filePath("Korvel.ini");
    ASSERT_TRUE(QFile::copy(ZOLEN_SOURCE_DIR "/data/Zolen_Tra.ini", translations));
    writeFile(maker, "[UTI]\r\nLANG=2067\r\n");
    // Read before the run, so the comparison below shows that the command left the file as it was.
    const QByteArray translationsBefore = testSupport::readFile(translations);

    const auto result = run({"--output", output});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, QString::fromUtf8("Bestanden importeren in Excel...\n"
                                            " - Zolen heeft gegevens gevonden van 03-09-13 tot 03-09-13\n"));
    Workbook book;
    loadWorkbook(book, output);
    ASSERT_EQ(sheetCountOf(book), 1);
    EXPECT_EQ(captionOf(sheetAt(book, 0)), "AFDELINGEN");
    EXPECT_EQ(testSupport::readFile(translations), translationsBefore);
    EXPECT_EQ(testSupport::readFile(maker), QByteArray("[UTI]\r\nLANG=2067\r\n"));
    // The home had no settings file, and a run must not create one.
    EXPECT_FALSE(QFile::exists(home.filePath("zolen.ini")));
}

// Its own error lines too, a system reason only in brackets after its own words.
TEST_F(WorkbookCommandTest, FailuresSpeakTheStoredLanguage)
{
    ASSERT_TRUE(QFile::copy(ZOLEN_SOURCE_DIR "/data/Zolen_Tra.ini", home.filePath("Zolen_Tra.ini")));
    writeFile(home.filePath("Korvel.ini"), "[UTI]\r\nLANG=2067\r\n");
    // Nothing has been put in the store yet, so this run has to come before the first report is
    // written.
    auto result = run({"--output", output});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "zolen-cli: De gegevensmap " + home.filePath("DataXZ/") + " bevat geen enkele maand\n");

    put("2013/09", "Z004_04.CSV", 4, QDate(2013, 9, 4), {R"("0001","A","2","1.00")"});
    result = run({"--month", "2014-01", "--output", output});
    EXPECT_EQ(result.exitCode, 1);
    // The month is asked for as 2014-01 but named in the message as on the months listing, with a
    // backslash.
    EXPECT_EQ(result.err, "zolen-cli: De gegevensmap bevat de maand 2014\\01 niet\n");

    // The parent folder does not exist, so creating the file fails although the month itself is
    // fine.
    const QString unwritable = home.filePath("no such folder/month.xls");
    result = run({"--output", unwritable});
    EXPECT_EQ(result.exitCode, 1);
    // This failure is reported in the log on standard output, not on the error stream. If no line
    // matches, value(0) gives an empty string and the checks below fail cleanly instead of reading
    // past the list.
    const QString line = result.out.split(u'\n').filter(" - Fout:").value(0);
    // The system's reason differs between platforms, so the test checks just the words before the
    // bracket and the closing bracket.
    EXPECT_TRUE(line.startsWith(" - Fout:Kan het bestand " + unwritable + " niet aanmaken (")) << line.toStdString();
    EXPECT_TRUE(line.endsWith(u')')) << line.toStdString();
}

TEST_F(WorkbookCommandTest, ChosenMonth)
{
    put("2013/08", "Z001_30.CSV", 1, QDate(2013, 8, 30), {R"("0000","OLD","1","1.00")"});
    put("2013/09", "Z001_03.CSV", 1, QDate(2013, 9, 3), {R"("0000","CA BRUT","4","8.50")"});
    // August is not the newest month, so the option has to override the default choice; otherwise
    // the cell would read CA BRUT.
    const auto result = run({"--month", "2013-08", "--output", output});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    Workbook book;
    loadWorkbook(book, output);
    EXPECT_EQ(cellRecordAt(sheetAt(book, 0), 1, 4).text, "OLD");
}

// The extension chooses the file's type, in any letter case; read back by openpyxl.
TEST_F(WorkbookCommandTest, AnXlsxNameSavesAnXlsxFile)
{
    put("2013/09", "Z004_04.CSV", 4, QDate(2013, 9, 4), {R"("0001","CAFE","2","1,001.60")"});
    const QString xlsx = home.filePath("month.XLSX");
    const auto result = run({"--output", xlsx});
    ASSERT_EQ(result.exitCode, 0) << result.out.toStdString() << result.err.toStdString();
    const testSupport::DumpedBook book = testSupport::readWithOpenpyxl(xlsx);
    ASSERT_EQ(book.sheets.size(), 1u);
    EXPECT_EQ(book.sheets[0].name, "ARTICLES PLU");
    const auto &cells = book.sheets[0].cells;
    // Here the key is row, then column, the reverse of cellRecordAt. The code 0001 is saved as the
    // number 1, and its format brings the zeros back.
    EXPECT_EQ(cells.at({4, 0}).value.toDouble(), 1);
    EXPECT_EQ(cells.at({4, 0}).format, "0000");
    EXPECT_EQ(cells.at({4, 2}).value.toDouble(), 1001.6);
    EXPECT_EQ(cells.at({4, 2}).format, "#,##0.00");
    EXPECT_TRUE(book.sheets[0].page.landscape);
}

TEST_F(WorkbookCommandTest, FailuresExitOneAndWriteNoFile)
{
    // The amount is empty, which makes the row unreadable. One such row fails the whole run, and
    // no workbook is left behind.
    put("2013/09", "Z004_04.CSV", 4, QDate(2013, 9, 4), {R"("0001","A","2","")"});
    auto result = run({"--output", output});
    EXPECT_EQ(result.exitCode, 1);
    // The message quotes the row as it stands in the file. It is the eleventh line of the report,
    // and the message gives it as L10.
    EXPECT_TRUE(result.out.contains(R"( - Erreur:Z004_04.CSV:L10:"0001","A","2","":)"))
        << result.out.toStdString();
    EXPECT_FALSE(QFile::exists(output));

    result = run({"--month", "2014-01", "--output", output});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains("2014\\01")) << result.err.toStdString();

    // Replaces the faulty report with a good one, so the output path is the sole cause of the next
    // failure.
    put("2013/09", "Z004_04.CSV", 4, QDate(2013, 9, 4), {R"("0001","A","2","1.00")"});
    const QString unwritable = home.filePath("no such folder/month.xls");
    result = run({"--output", unwritable});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.out.contains(" - Erreur:Impossible de cr\u00e9er le fichier " + unwritable))
        << result.out.toStdString();
    EXPECT_FALSE(QFile::exists(unwritable));

    // The month's folder stays, so the month is still found but has nothing to import.
    QFile::remove(home.filePath("DataXZ/2013/09/Z004_04.CSV"));  // a month without data
    result = run({"--output", output});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.out.contains(" - Erreur:")) << result.out.toStdString();
    EXPECT_FALSE(QFile::exists(output));
}

TEST_F(WorkbookCommandTest, UsageErrorsExitTwo)
{
    // The store is empty, which would give 1 on its own; the 2 shows that the arguments are
    // checked first. The cases are no output, a month without its leading zero, an option without
    // its value and an extra argument.
    for (const QStringList &arguments :
         {QStringList(), QStringList({"--month", "2013-9", "--output", "x.xls"}),
          QStringList({"--output"}), QStringList({"--output", "x.xls", "extra"})}) {
        const auto result = run(arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_FALSE(result.err.isEmpty());
    }
}

} // namespace
