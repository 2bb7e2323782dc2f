/*
 * Checks the way from register workbooks and journals on a card to the store folder DataXZ. The
 * first tests build a sheet in memory and call the conversion directly, comparing the report files
 * it writes, or the error it throws, with what the rows should give. The later ones save real .xls
 * files to a temporary card folder and run the whole import, checking the copies, the report
 * files, the log and the count. Both kinds read the store back as a map from relative path to
 * lines, so a file too many fails a test as surely as a wrong line.
 */
#include "import/XlsCardImport.h"

#include "CardFixtures.h"
#include "TestSupport.h"

#include "import/ImportRun.h"
#include "program/Options.h"
#include "text/ProgramFolder.h"
#include "text/TextHelpers.h"
#include "xls/Workbook.h"

#include <QDir>
#include <QDirIterator>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace zolen;

using namespace cardFixtures;
using testSupport::readFile;
using testSupport::writeFile;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

namespace {

using Rows = QList<QStringList>; // columns A, B, C from row 2 on

// The heading goes to row 0 and rows[r] to row r + 1. An empty string sets no cell at all, so
// {"ANNUL", "1", ""} leaves column C missing and {} leaves a whole row missing.
void fillSheet(WorkbookSheet &sheet, const QString &a1, const Rows &rows)
{
    setCellRecord(sheet, 0, 0, {a1, {}});
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].isEmpty())
                setCellRecord(sheet, c, r + 1, {rows[r][c], {}});
}

// Every file below the folder, as relative path → lines (CR LF split).
QMap<QString, QStringList> contentsBelow(const QString &folder)
{
    QMap<QString, QStringList> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QString text = QString::fromLatin1(readFile(path));
        // The closing line end is cut off first, since the split would otherwise give an empty
        // last line: "a\r\nb\r\n" becomes {"a", "b"}. A further blank line at the end still shows.
        if (text.endsWith(QStringLiteral("\r\n")))
            text.chop(2);
        files.insert(QDir(folder).relativeFilePath(path), text.split(QStringLiteral("\r\n")));
    }
    return files;
}

class XlsCardImportTest : public ::testing::Test {
protected:
    ImportTestEnvironment env{5};
    QString storeFolder() const { return env.homeFolder() + QStringLiteral("/DataXZ"); }
};

struct SheetCase {
    const char *name;
    bool includeX;
    Rows rows;
    QMap<QString, QStringList> expected; // below DataXZ
};

// The date stands among runs of blanks and is followed by a time, so it has to be picked out of
// the text. 01/03/2015 gives the folder 2015/03.
const QString a1 = QStringLiteral("  RAPPORT   01/03/2015  12:00 ");

QList<SheetCase> sheetCases()
{
    const QString date = QStringLiteral("01/03/2015");
    const QString in = QStringLiteral("2015/03/");
    // An empty amount is written as 0, and its place depends on the report: "ANNUL", "1", "" gives
    // "ANNUL,1,0", but in the cashier report "RETOUR", "3", "" gives "RETOUR,0,3". There "01
    // MARIE" sets the name for the rows that follow, while "SANS NUMERO", without a leading
    // number, writes nothing and leaves PAUL in place.
    return {
        {"three Z reports, totals and price rows dropped, commas to points", false,
         {{"Z 11 FONCTIONS"}, {"PRIX", "1", "2"}, {"VENTES", "12", "150,50"}, {"TOTAL", "12", "150,50"},
          {"Z 12 TRANS"}, {"ANNUL", "1", ""}, {"Z 14 PLU"}, {"CAFE   NOIR,1", " 3 ", "4,50"}},
         {{in + "XZ0001-1.CSV", {date, "1", "VENTES,12,150.50"}},
          {in + "XZ0001-2.CSV", {date, "2", "ANNUL,1,0"}},
          {in + "XZ0001-4.CSV", {date, "4", "CAFE NOIR.1,3,4.50"}}}},
        {"an X report without the X reports included belongs to the Z report before it", false,
         {{"Z 11"}, {"A", "1", "2"}, {"X 12"}, {"B", "3", "4"}},
         {{in + "XZ0001-1.CSV", {date, "1", "A,1,2", "B,3,4"}}}},
        {"with the X reports included an X report of the same code replaces the Z file", true,
         {{"Z 11"}, {"A", "1", "2"}, {"X 11"}, {"B", "3", "4"}},
         {{in + "XZ0001-1.CSV", {date, "1", "B,3,4"}}}},
        {"an unknown code keeps the report number: the second section replaces the first", false,
         {{"Z 11"}, {"A", "1", "2"}, {"Z 13"}, {"B", "3", "4"}},
         {{in + "XZ0001-1.CSV", {date, "1", "B,3,4"}}}},
        {"cashier rows switch the cashier; an empty amount swaps the values", false,
         {{"Z 17 CAISSIERS"}, {"01 MARIE"}, {"VENTES", "12", "150,50"}, {"02 PAUL"},
          {"VENTES", "12", "150,50"}, {"RETOUR", "3", ""}, {"SANS NUMERO"}, {"X", "1", "1"}},
         {{in + "XZ0001-11.CSV",
           {date, "11", "11,MARIE,VENTES,12,150.50", "11,PAUL,VENTES,12,150.50", "11,PAUL,RETOUR,0,3",
            "11,PAUL,X,1,1"}}}},
        {"eleven empty rows end the reading, ten do not", false,
         {{"Z 11"}, {"A", "1", "2"}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {"B", "3", "4"},
          {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {"C", "5", "6"}},
         {{in + "XZ0001-1.CSV", {date, "1", "A,1,2", "B,3,4"}}}},
        {"a non-breaking space is text, blanks and control characters around a cell are not", false,
         {{"Z 11"}, {u"\u00a0"_qs, "1", "2"}, {"\x01VENTES\t\x1f", "\t3\x07", " 4,50\r"}, {"\x02", "\x7f"}},
         {{in + "XZ0001-1.CSV", {date, "1", u"\u00a0,1,2"_qs, "VENTES,3,4.50"}}}},
        {"lines before the first header are not taken", false,
         {{"VENTES", "1", "2"}, {"Z 15"}, {"D1", "1", "2"}},
         {{in + "XZ0001-5.CSV", {date, "5", "D1,1,2"}}}},
    };
}

TEST_F(XlsCardImportTest, ConvertXlsSheetWritesOneReportFilePerSection)
{
    for (const SheetCase &c : sheetCases()) {
        SCOPED_TRACE(c.name);
        // The cases share one workbook name and month, so files left by the case before would turn
        // up in the comparison.
        QDir(storeFolder()).removeRecursively();
        Workbook book;
        WorkbookSheet &sheet = appendSheet(book, QStringLiteral("XZ"));
        fillSheet(sheet, a1, c.rows);
        // The file name serves for the reports' names only: XZ0001.XLS gives XZ0001-1.CSV, and no
        // such workbook exists on disk here.
        convertXlsSheet(sheet, QStringLiteral("XZ0001.XLS"), c.includeX);
        EXPECT_EQ(contentsBelow(storeFolder()), c.expected);
    }
}

TEST_F(XlsCardImportTest, UnsafeOrMalformedDatesInA1WriteNothing)
{
    // Month and year become folder names in the store, so just a full dd/mm/yyyy date with a real
    // month may pass. The list breaks that rule one way at a time: month 13 or 00, a year of two
    // digits, a letter, no slashes, path parts, no date.
    const char *headings[] = {
        "RAPPORT x/../..",        "RAPPORT 01/../..",       "RAPPORT 01032015",
        "RAPPORT 01/13/2015",     "RAPPORT 01/00/2015",     "RAPPORT 01/03/15",
        "RAPPORT 01/03/../../tmp", "RAPPORT 01/3a/2015",    "RAPPORT",
    };
    for (const char *heading : headings) {
        SCOPED_TRACE(heading);
        Workbook book;
        WorkbookSheet &sheet = appendSheet(book, QStringLiteral("XZ"));
        fillSheet(sheet, QString::fromLatin1(heading), {{"Z 11"}, {"A", "1", "2"}});
        EXPECT_THROW(convertXlsSheet(sheet, QStringLiteral("XZ0001.XLS"), false), Error);
        // The whole home folder is looked through, not DataXZ alone, so a file written beside the
        // store would be noticed too.
        EXPECT_TRUE(contentsBelow(env.homeFolder()).isEmpty());
    }
}

TEST_F(XlsCardImportTest, HeaderCodeThatIsNoNumberEndsTheWorkbookKeepingFilesWritten)
{
    Workbook book;
    WorkbookSheet &sheet = appendSheet(book, QStringLiteral("XZ"));
    // "Z 11" is finished by the time "Z ONZE" is read, so its file is already on disk when the
    // error is thrown, and nothing takes it back.
    fillSheet(sheet, a1, {{"Z 11"}, {"A", "1", "2"}, {"Z ONZE"}, {"B", "1", "2"}});
    EXPECT_THROW(convertXlsSheet(sheet, QStringLiteral("XZ0001.XLS"), false), Error);
    EXPECT_EQ(contentsBelow(storeFolder()).keys(), QStringList{QStringLiteral("2015/03/XZ0001-1.CSV")});
}

// Card workbooks are written by our .xls writer and read back through FreeXL.
void writeRegisterWorkbook(const QString &path, const QString &heading, const Rows &rows)
{
    Workbook book;
    // A sheet ahead of XZ, which must not change what is read from the workbook.
    appendSheet(book, QStringLiteral("Ignored"));
    fillSheet(appendSheet(book, QStringLiteral("XZ")), heading, rows);
    QDir().mkpath(QFileInfo(path).absolutePath());
    saveWorkbook(book, path);
}

TEST_F(XlsCardImportTest, CardToStoreAndAgain)
{
    QTemporaryDir card;
    writeRegisterWorkbook(card.filePath("xz0001.xls"), a1,
                          {{"Z 11"}, {"VENTES", "12", "150.5"}, {"Z 14"}, {"CAFE", "3", "4.5"}});
    writeRegisterWorkbook(card.filePath("xz0002.xls"), QStringLiteral("RAPPORT 02/04/2015"),
                          {{"Z 15"}, {"D1", "1", "2"}});
    writeFile(card.filePath("xz0003.xls"), "not a workbook");
    // The stored text lacks the first two characters of each string: "..12345678901234" becomes
    // "12345678901234", while "ab" and the shorter "x" become empty lines.
    writeFile(card.filePath("j0001.txt"), journal({"..12345678901234", "ab", "x"}));
    writeFile(card.filePath("J0002.TXT"), QByteArray());

    ImportRun run;
    run.cardFolder = card.path() + QLatin1Char('/');
    importFromXlsCard(run);

    // Three workbooks and two journals. The file that is no workbook counts as well, since it is
    // copied to the store before its conversion fails, and so does the empty journal.
    EXPECT_EQ(run.copiedCount, 5);
    const auto store = contentsBelow(storeFolder());
    EXPECT_THAT(store.keys(), UnorderedElementsAreArray(QStringList{
                                  "2015/03/XZ0001-1.CSV", "2015/03/XZ0001-4.CSV", "2015/04/XZ0002-5.CSV",
                                  "xls/XZ0001.XLS", "xls/XZ0002.XLS", "xls/XZ0003.XLS", "J0001.TXT",
                                  "J0002.TXT"}));
    EXPECT_EQ(store.value("2015/03/XZ0001-1.CSV"), (QStringList{"01/03/2015", "1", "VENTES,12,150.5"}));
    EXPECT_EQ(readFile(storeFolder() + "/J0001.TXT"), QByteArray("12345678901234\r\n\r\n\r\n"));
    EXPECT_EQ(readFile(storeFolder() + "/xls/XZ0001.XLS"), readFile(card.filePath("xz0001.xls")));
    const QString bad = storeFolder() + QStringLiteral("/xls/XZ0003.XLS");
    EXPECT_THAT(env.logLines(), ::testing::Contains(QStringLiteral("Erreur:") + QDir::toNativeSeparators(bad)));
    EXPECT_THAT(env.logLines(), ::testing::Contains(QStringLiteral("Fichier XZ0003.XLS: format invalide")));

    // Only the journal with text counts as new again: its stored copy is shorter.
    ImportRun again;
    again.cardFolder = run.cardFolder;
    importFromXlsCard(again);
    // The map compared next must be unchanged, so the journal taken again replaces its stored copy
    // and is not appended to it.
    EXPECT_EQ(again.copiedCount, 1);
    EXPECT_EQ(contentsBelow(storeFolder()), store);
}

TEST_F(XlsCardImportTest, CardPulledOutDuringTheRunEndsItKeepingFinishedFiles)
{
    QTemporaryDir card;
    for (const char *name : {"xz0001.xls", "xz0002.xls"})
        writeRegisterWorkbook(card.filePath(name), a1, {{"Z 11"}, {"A", "1", "2"}});
    int files = 0;
    // The card vanishes at the second step, before the second workbook is copied and after the
    // first is done. The callback holds the local files by reference while env lives on in the
    // fixture, so no step may follow the end of the test body.
    env.onStep = [&] {
        if (++files == 2)
            QDir(card.path()).removeRecursively();
    };
    ImportRun run;
    run.cardFolder = card.path() + QLatin1Char('/');
    EXPECT_THROW(importFromXlsCard(run), Error);
    // The run is filled in place, so the count up to the error can still be read after the
    // exception.
    EXPECT_EQ(run.copiedCount, 1);
    EXPECT_EQ(contentsBelow(storeFolder() + "/xls").keys(), QStringList{"XZ0001.XLS"});
}

} // namespace
