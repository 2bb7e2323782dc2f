// Building a month: the report files of a month folder read into the tables,
// the sheets written in their fixed order, the log lines and the error path.
#include "reports/MonthWorkbook.h"

#include "TestSupport.h"

#include "localisation/Translator.h"
#include "program/ActivityLog.h"
#include "program/Progress.h"
#include "program/RegisterModels.h"
#include "program/RunSettings.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zolen;

using testSupport::writeFile;

namespace {

// A model-4 report file as the register writes it.
QByteArray model4Report(int report, const QDate &day, const QList<QByteArray> &data)
{
    // The register writes each header line as two quoted fields, with the padding inside the
    // quotes.
    auto line = [](const QByteArray &a, const QByteArray &b) { return "\"" + a + "\",\"" + b + "\"\r\n"; };
    // The FICHIER line carries the report number in three digits, FILE004 for 4, and the DATE line
    // the day. Reading relies on these and not on the file name, so tests can let the two differ.
    QByteArray bytes = line("MODELE          ", "                ") + line("MACHINE         ", "MC#01   ")
                       + line("RAPPORT         ", "X") + line("FICHIER         ", "FILE" + QByteArray::number(report).rightJustified(3, '0'))
                       + line("MODE            ", "Z   ") + line("COMPTEUR Z      ", "0004")
                       + line("DATE            ", day.toString("dd-MM-yyyy").toLatin1())
                       + line("HEURE           ", "10:19") + "\r\n"
                       + "\"ENREGISTREMENT  \",\"DESIGNATION     \",\"QUANTITE/No     \",\"MONTANT         \"\r\n";
    for (const QByteArray &d : data)
        bytes += d + "\r\n";
    return bytes;
}

// Gives each test its own month folder on disk, with the tables, the book and the log that a build
// fills.
class MonthWorkbookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings.model = 4;
        setLogSink([this](const QString &text) { log << text; });
        folder = dir.filePath("DataXZ/2013/09");
        // Made here so that the test which puts no file in it still has a folder to read.
        QDir().mkpath(folder);
    }
    // The sink refers to this fixture's log, so it is removed before the fixture goes.
    void TearDown() override { setLogSink(nullptr); }
    void put(const QString &name, int report, const QDate &day, const QList<QByteArray> &data)
    {
        writeFile(folder + "/" + name, model4Report(report, day, data));
    }
    QStringList sheetCaptions() const
    {
        QStringList captions;
        for (int i = 0; i < sheetCountOf(book); ++i)
            captions << captionOf(sheetAt(book, i));
        return captions;
    }

    // Deletes the folder with its files when the test ends, so no test sees the reports of
    // another.
    QTemporaryDir dir;
    QString folder;
    RunSettings settings;
    ReportTables tables;
    Workbook book;
    QStringList log;
};

TEST_F(MonthWorkbookTest, SheetsInFixedOrderWithCommonDayColumns)
{
    // The files are put in an order unlike that of the sheets. Report 1 becomes FONCTIONS, 4
    // ARTICLES PLU, 9 HORAIRE and 11 CAISSIERS; report 3 has no data lines and so gets no sheet.
    put("Z009_17.CSV", 9, QDate(2013, 9, 17), {R"("10-11","","","1","2.00","1","2.00")"});
    put("Z004_05.CSV", 4, QDate(2013, 9, 5), {R"("0001","JUPILER","1","1.50")"});
    put("Z001_03.CSV", 1, QDate(2013, 9, 3), {R"("0000","CA BRUT","4","8.00")"});
    put("Z003_03.CSV", 3, QDate(2013, 9, 3), {});
    // The lower-case name still matches the mask. The name says 03, but the day inside is the 4th.
    put("z011_03.csv", 11, QDate(2013, 9, 4), {R"("0011","01","CA","1","5.00")"});
    put("X001_03.CSV", 1, QDate(2013, 9, 1), {});  // outside the mask
    ASSERT_TRUE(buildMonthWorkbook(tables, book, folder, settings));
    EXPECT_EQ(sheetCaptions(), QStringList({"FONCTIONS", "ARTICLES PLU", "HORAIRE", "CAISSIERS"}));
    // The day range is that of the whole month, not of each report. Three columns come before the
    // days, so the 3rd is in column 3, the 17th in 3 + 14 = 17, and column 18 is empty on each
    // sheet.
    for (int i = 0; i < sheetCountOf(book); ++i) {
        const WorkbookSheet &sheet = sheetAt(book, i);
        EXPECT_EQ(cellRecordAt(sheet, 3, 3).text, "03-09-13");
        EXPECT_EQ(cellRecordAt(sheet, 17, 3).text, "17-09-13");
        EXPECT_EQ(cellRecordAt(sheet, 18, 3).text, "");
    }
    // The complete log is compared: the file outside the mask must leave no line in it, and its
    // day, the 1st, must not widen the range.
    EXPECT_EQ(log, QStringList({"Importation des fichiers dans Excel...",
                                QString::fromUtf8(" - Zolen a trouvé des données du 03-09-13 au 17-09-13")}));
}

TEST_F(MonthWorkbookTest, InvalidAndUnknownFilesAreLoggedAndSkipped)
{
    put("Z007_03.CSV", 7, QDate(2013, 9, 3), {R"("1","A","1","1.00")"});
    writeFile(folder + "/Z001_04.CSV", "not a report\r\n");
    put("Z002_05.CSV", 2, QDate(2013, 9, 5), {R"("0001","CASH","1","1.00")"});
    readMonth(tables, folder, settings);
    // The number in brackets is the one found in the file: 7 is no report known here, and 0 means
    // that none was found, although the name Z001_04 looks right.
    EXPECT_TRUE(log.contains("Invalid File Id (7)-Z007_03.CSV"));
    EXPECT_TRUE(log.contains("Invalid File Id (0)-Z001_04.CSV"));
    // Neither bad file stops the month: the valid report 2 still reaches its table.
    EXPECT_EQ(tables.transactions.rowLabels.count(), 1);
}

TEST_F(MonthWorkbookTest, DisabledReportIsReadButNotWritten)
{
    // Switches off the sheet of report 4, not its reading.
    settings.options.pluItems = false;
    put("Z004_05.CSV", 4, QDate(2013, 9, 5), {R"("0001","JUPILER","1","1.50")"});
    put("Z005_05.CSV", 5, QDate(2013, 9, 6), {R"("0001","BIERES","1","1.50")"});
    ASSERT_TRUE(buildMonthWorkbook(tables, book, folder, settings));
    EXPECT_EQ(sheetCaptions(), QStringList({"DEPARTEMENTS"}));
    // The departments have figures on the 6th alone, yet the columns begin on the 5th.
    EXPECT_EQ(cellRecordAt(sheetAt(book, 0), 3, 3).text, "05-09-13");  // PLU day counts

    // The empty amount is in a report that is switched off, and the build must fail all the same.
    put("Z004_07.CSV", 4, QDate(2013, 9, 7), {R"("0001","JUPILER","1","")"});
    EXPECT_FALSE(buildMonthWorkbook(tables, book, folder, settings));
}

TEST_F(MonthWorkbookTest, BrokenLineStopsTheMonthWithItsLocation)
{
    put("Z001_03.CSV", 1, QDate(2013, 9, 3), {R"("0000","CA BRUT","4","8.00")"});
    // The first line is good and the second has an empty amount, so the error has to name the
    // second one.
    put("Z004_31.CSV", 4, QDate(2013, 9, 30), {R"("0001","A","1","1.00")", R"("0002","B","1","")"});
    // A sheet left in the book from before: after the failed build the book must be empty, not
    // hold this one or half a month.
    appendSheet(book, "OLD");
    EXPECT_FALSE(buildMonthWorkbook(tables, book, folder, settings));
    EXPECT_EQ(sheetCountOf(book), 0);
    // The first line is the one that opens each import, the second the error. The build reports it
    // in the log and returns false instead of letting the exception out.
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[1].startsWith(R"( - Erreur:Z004_31.CSV:L11:"0002","B","1","":)"))
        << log[1].toStdString();
}

// A register clock at 1900 or 2099 widens the days past what a sheet holds: the build stops
// with the message that ranges only too wide for the .xls file get when saved.
TEST_F(MonthWorkbookTest, DayRangeWiderThanASheetGivesTheColumnLimitMessage)
{
    const QString tooWide = QString::fromUtf8(
        "La feuille FONCTIONS a plus de 256 colonnes: le format .xls ne peut pas l'enregistrer.");
    // One date pulls the first day far back and the other pushes the last day far ahead, so both
    // ends of the range are tried.
    for (const QDate &stray : {QDate(1900, 1, 1), QDate(2099, 12, 31)}) {
        SCOPED_TRACE(stray.toString(Qt::ISODate).toStdString());
        log.clear();
        // Written again on each pass under the same names, so the folder holds one normal file and
        // one stray.
        put("Z001_03.CSV", 1, QDate(2013, 9, 3), {R"("0000","CA BRUT","4","8.00")"});
        put("Z001_04.CSV", 1, stray, {R"("0000","CA BRUT","1","1.00")"});
        EXPECT_FALSE(buildMonthWorkbook(tables, book, folder, settings));
        EXPECT_EQ(log.last(), " - Erreur:" + tooWide);
        EXPECT_EQ(sheetCountOf(book), 0);
    }
    // From 3 September 2013 to 3 September 2014 there are 366 days, with the three leading columns
    // 369. That still fits a sheet in memory, so the build succeeds, and the limit of 256 is met
    // on saving.
    put("Z001_04.CSV", 1, QDate(2014, 9, 3), {R"("0000","CA BRUT","1","1.00")"});
    ASSERT_TRUE(buildMonthWorkbook(tables, book, folder, settings));
    EXPECT_EQ(testSupport::errorMessageOf([&] { saveWorkbook(book, dir.filePath("month.xls")); }), tooWide);
}

TEST_F(MonthWorkbookTest, EmptyFolderWritesNothing)
{
    // A month without files is a success, not an error, and adds nothing to the log after the
    // opening line.
    ASSERT_TRUE(buildMonthWorkbook(tables, book, folder, settings));
    EXPECT_EQ(sheetCountOf(book), 0);
    EXPECT_EQ(log, QStringList({"Importation des fichiers dans Excel..."}));
}

// Sheet captions are the translations turned into capitals by the ASCII rule.
TEST_F(MonthWorkbookTest, TranslatedCaptionsInAsciiCapitals)
{
    // The translator is shared by the whole program. A text is found in two steps, French caption
    // to key and key to translation, so both tables need an entry.
    translator.active = true;
    translator.sourceKeys.storeText(QStringLiteral("FONCTIONS"), QStringLiteral("k1"));
    translator.translations.storeText(QStringLiteral("k1"), QStringLiteral("Functies"));
    translator.sourceKeys.storeText(QStringLiteral("DEPARTEMENTS"), QStringLiteral("k2"));
    translator.translations.storeText(QStringLiteral("k2"), QString::fromUtf8("afdélingen"));
    put("Z001_03.CSV", 1, QDate(2013, 9, 3), {R"("0000","CA BRUT","4","8.00")"});
    put("Z005_03.CSV", 5, QDate(2013, 9, 3), {R"("0001","BIERES","1","1.50")"});
    // The result is kept and checked after the translator is reset: a failing ASSERT leaves the
    // test at once and would let the translations leak into later tests.
    const bool built = buildMonthWorkbook(tables, book, folder, settings);
    translator.closeTranslations();
    translator.newEntries.clear();
    translator.knownKeys.clear();
    ASSERT_TRUE(built);
    // Only the letters a to z are raised, so the é stays small in the middle of the capitals.
    EXPECT_EQ(sheetCaptions(), QStringList({"FUNCTIES", QString::fromUtf8("AFDéLINGEN")}));
}

// A bad translation must not make every save fail: refused characters replaced, the
// caption cut to 31 characters, the French caption where a translation repeats one.
TEST_F(MonthWorkbookTest, TranslatedCaptionsMadeValidForTheFile)
{
    translator.active = true;
    const QString bad = QStringLiteral("a:b\\c/d?e*f[g]h but far too long for a sheet");
    translator.sourceKeys.storeText(QStringLiteral("FONCTIONS"), QStringLiteral("k1"));
    translator.translations.storeText(QStringLiteral("k1"), bad);
    translator.sourceKeys.storeText(QStringLiteral("DEPARTEMENTS"), QStringLiteral("k2"));
    // The same text as for FONCTIONS, so the two sheets would get equal names.
    translator.translations.storeText(QStringLiteral("k2"), bad);
    put("Z001_03.CSV", 1, QDate(2013, 9, 3), {R"("0000","CA BRUT","4","8.00")"});
    put("Z005_03.CSV", 5, QDate(2013, 9, 3), {R"("0001","BIERES","1","1.50")"});
    const bool built = buildMonthWorkbook(tables, book, folder, settings);
    translator.closeTranslations();
    translator.newEntries.clear();
    translator.knownKeys.clear();
    ASSERT_TRUE(built);
    // The seven refused characters become underscores and the text ends after 31 characters, at
    // LON. The second sheet would repeat it and falls back to its French caption.
    EXPECT_EQ(sheetCaptions(), QStringList({"A_B_C_D_E_F_G_H BUT FAR TOO LON", "DEPARTEMENTS"}));
    EXPECT_NO_THROW(saveWorkbook(book, dir.filePath("month.xls")));
}

// Files that give no day at all: the log says so instead of showing far dates.
TEST_F(MonthWorkbookTest, NoValidDataSaysSo)
{
    writeFile(folder + "/Z001_04.CSV", "not a report\r\n");
    // Files without a usable day do not make the build fail; it returns true with an empty book.
    ASSERT_TRUE(buildMonthWorkbook(tables, book, folder, settings));
    EXPECT_EQ(sheetCountOf(book), 0);
    EXPECT_EQ(log, QStringList({"Importation des fichiers dans Excel...", "Invalid File Id (0)-Z001_04.CSV",
                                QString::fromUtf8(" - Zolen n'a trouvé aucune donnée valable dans ce mois")}));
}

// Records what the progress bars are told.
class ProgressRecorder : public ProgressSink {
public:
    // The calls as short texts in the order they came, so that a test can compare the whole
    // sequence at once.
    QStringList calls;
    void startProgress(ProgressBar, const QString &, int maximum) override
    {
        // Keeps the maximum alone; which bar is meant and its caption are left out.
        calls << QString("start %1").arg(maximum);
    }
    void setProgressPosition(ProgressBar, int position) override { calls << QString::number(position); }
    void endProgress(ProgressBar) override { calls << "end"; }
};

TEST_F(MonthWorkbookTest, ProgressCountsTheFiles)
{
    ProgressRecorder progress;
    // The program keeps a pointer to this local object, so it is set back to null before the test
    // ends.
    setProgressSink(&progress);
    put("Z001_03.CSV", 1, QDate(2013, 9, 3), {R"("0000","CA BRUT","4","8.00")"});
    put("Z004_03.CSV", 4, QDate(2013, 9, 3), {R"("0001","A","1","1")"});
    readMonth(tables, folder, settings);
    // The bar starts at 0 and starts again with the number of files, 2; then comes one position
    // for each file and the end.
    EXPECT_EQ(progress.calls, QStringList({"start 0", "start 2", "1", "2", "end"}));

    progress.calls.clear();  // the bar is hidden also when a file stops the month
    // Replaces the good file of the same name with one whose amount is empty.
    put("Z004_03.CSV", 4, QDate(2013, 9, 3), {R"("0001","A","1","")"});
    // Leaves the broken file as the only one, hence the start with 1 below.
    QFile::remove(folder + "/Z001_03.CSV");
    // readMonth lets the error out, unlike buildMonthWorkbook, which turns it into a log line and
    // false.
    EXPECT_THROW(readMonth(tables, folder, settings), Error);
    setProgressSink(nullptr);
    EXPECT_EQ(progress.calls, QStringList({"start 0", "start 1", "1", "end"}));
}

// A month from 2012 gets the columns of its own days, not a range up to today - 5000.
TEST_F(MonthWorkbookTest, MonthFrom2012)
{
    put("Z001_02.CSV", 1, QDate(2012, 3, 2), {R"("0000","CA BRUT","4","8.00")"});
    put("Z001_29.CSV", 1, QDate(2012, 3, 29), {R"("0000","CA BRUT","1","2.50")"});
    ASSERT_TRUE(buildMonthWorkbook(tables, book, folder, settings));
    const WorkbookSheet &sheet = sheetAt(book, 0);
    // Three leading columns and the days from the 2nd to the 29th, both included: 29 - 2 + 1 = 28.
    EXPECT_EQ(sheet.columnCount(), 3 + 28);
    EXPECT_EQ(cellRecordAt(sheet, 3, 3).text, "02-03-12");
    // The last day is in column 3 + 27 = 30, the last of the 31 columns.
    EXPECT_EQ(cellRecordAt(sheet, 30, 3).text, "29-03-12");
    // The total of the two days, 8.00 + 2.50.
    EXPECT_EQ(cellRecordAt(sheet, 2, 4).text, "10.50");
    EXPECT_EQ(log.last(), QString::fromUtf8(" - Zolen a trouvé des données du 02-03-12 au 29-03-12"));
}

} // namespace
