/*
 * Drives the import page from the search for a card to the end of a copy run, then checks that the
 * stored files can be assembled into a month workbook. The fixture's volumes are temporary folders
 * supplied through SetVolumeSource, and callbacks count detection requests, import requests and
 * finished runs. A test sets Drive, calls DetectCard, and then ImportFiles, which works on the
 * card just detected. The last test takes that path for three register families and reads the
 * resulting sheets.
 */
#include "cardFixtures.h"
#include "testSupport.h"

#include "app/zolUglobal.h"
#include "import/zolUcardImport.h"
#include "import/zolUvolumes.h"
#include "reports/zolUexcel.h"
#include "reports/zolUworkbook.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace cardFixtures;
using testSupport::writeFile;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

namespace {

// Four volumes: the system one and the second hold a card (folder names in
// other letter cases), the first and the third do not, the fourth does.
class CardImport : public ::testing::Test {
protected:
    // Declared before page, so the environment exists when the page is constructed and is
    // destroyed after it.
    TImportTestEnv env{4};
    QTemporaryDir root;
    QString system = root.filePath("system"), empty = root.filePath("usb"),
            card = root.filePath("sdcard"), other = root.filePath("other");
    // The flag is false for the system volume alone, the one that the search must pass over. The
    // order counts too: sdcard stands before other, so it is the first of the two that the search
    // can report.
    TFixedVolumes volumes{{{system, false}, {empty, true}, {card, true}, {other, true}}};
    TCardImport page;
    int detections = 0, imports = 0, dones = 0;

    void SetUp() override
    {
        QDir().mkpath(empty);
        PutCard(system);
        PutCard(card);
        PutCard(other);
        SetVolumeSource(&volumes);
        // The request is answered at once, inside the call that raised it, so a single DetectCard
        // from a test can end with the card already found.
        page.OnDetectRequest = [this] {
            ++detections;
            page.DetectCard();
        };
        // Import requests are only counted. Nothing is copied until a test calls ImportFiles
        // itself.
        page.OnImportRequest = [this] { ++imports; };
        page.OnDone = [this] { ++dones; };
        // No starting drive is given, so a test that leaves Drive alone gets the search over the
        // volumes.
        page.InitFrame(QString());
    }
    // The source is the address of a fixture member, so it is withdrawn before that member is
    // destroyed.
    void TearDown() override { SetVolumeSource(nullptr); }

    // One report and one journal: a first import of such a card copies 2 files.
    static void PutCard(const QString &volume)
    {
        writeFile(volume + "/casio/Se3000/xz/2015/03/Z001_15.CSV", CsvReport(1, QDate(2015, 3, 15), {}));
        writeFile(volume + "/casio/Se3000/xz/EJ150315.TXT", Journal({"VENTE"}));
    }
    // The log from its first line that contains text.
    QStringList LogFrom(const QString &text) const
    {
        const QStringList &log = env.Log();
        for (int i = 0; i < log.size(); ++i)
            if (log[i].contains(text))
                return log.mid(i);
        // No match gives an empty list, which fails an ElementsAre that expects lines.
        return {};
    }
};

TEST_F(CardImport, FoundOnTheChosenVolumeWithFoldersInAnyCase)
{
    page.Drive = card;
    page.DetectCard();
    EXPECT_EQ(page.State, TCardState::Found);
    EXPECT_FALSE(page.Warning);
    EXPECT_EQ(page.CardFolder, QDir::toNativeSeparators(card + "/casio/Se3000/xz/"));
    EXPECT_THAT(env.Log(), ElementsAre("Zolen a trouvé la carte flash sur " + card));
    EXPECT_EQ(imports, 1);

    // With the option off, the same detection raises no further request, so the count stays at 1
    // and the log tells the user how to go on.
    optAutoImport = false;
    page.DetectCard();
    EXPECT_EQ(imports, 1);
    EXPECT_THAT(LogFrom("Cliquez"), ElementsAre("Cliquez sur \"Lire les fichiers de la carte flash\".",
                                                "Ou continuez sans lire la carte flash."));
}

TEST_F(CardImport, NotFoundOnTheChosenVolume)
{
    page.Drive = empty;
    page.DetectCard();
    EXPECT_EQ(page.State, TCardState::NotFound);
    EXPECT_TRUE(page.Warning);
    EXPECT_THAT(env.Log(), ElementsAre("ERREUR !", "Zolen n'a pas trouvé la carte flash sur \"" + empty + "\\\".", ""));
    // Neither counter ever goes down, so a sum of 0 means that both are 0.
    EXPECT_EQ(detections + imports, 0); // no search is made by itself
}

TEST_F(CardImport, FirstDetectionWithoutDriveSearchesEveryVolumeButTheSystemOne)
{
    page.DetectCard();
    EXPECT_EQ(detections, 1);
    EXPECT_EQ(page.Drive, card);
    EXPECT_EQ(page.State, TCardState::Found);

    // A card on the system volume only is never found by the search...
    QDir(card).removeRecursively();
    QDir(other).removeRecursively();
    page.SearchCard();
    // Drive still held sdcard from the first search. A search without result must clear it, or the
    // page would keep pointing at a volume without a card.
    EXPECT_EQ(page.Drive, QString());
    EXPECT_EQ(page.State, TCardState::NotFound);
    EXPECT_EQ(env.Log().mid(env.Log().size() - 3),
              (QStringList{"ERREUR !", "Zolen n'a pas trouvé de carte flash sur l'ordinateur.", ""}));
    // ...but is when it is chosen.
    page.Drive = system;
    page.DetectCard();
    EXPECT_EQ(page.State, TCardState::Found);
}

TEST_F(CardImport, ForcedFolderWinsForEveryModel)
{
    // The usb volume gets only the forced folder, while sdcard has only the usual one. Each model
    // must therefore find the first and miss the second, which shows that the forced folder
    // replaces the usual one and is not tried in addition.
    writeFile(empty + "/CASIO/export/EJ150315.TXT", Journal({"VENTE"}));
    optForcedDir = QStringLiteral("\\casio\\EXPORT\\");
    for (int model = 1; model <= 7; ++model) {
        SCOPED_TRACE(model);
        CurrentModel = model;
        page.Drive = empty;
        page.DetectCard();
        EXPECT_EQ(page.State, TCardState::Found);
        page.Drive = card;
        page.DetectCard();
        EXPECT_EQ(page.State, TCardState::NotFound);
    }
}

TEST_F(CardImport, ImportRunLogsItsSummaryAndSignalsTheEnd)
{
    page.Drive = card;
    page.DetectCard();
    // Set by hand, so that the false seen after the run can only come from the run, which brought
    // in a journal.
    JournalListUpToDate = true;
    EXPECT_TRUE(page.ImportFiles());
    EXPECT_EQ(page.CopiedCount, 2);
    EXPECT_FALSE(JournalListUpToDate);
    EXPECT_EQ(dones, 1);
    EXPECT_THAT(LogFrom("Copie"), ElementsAre("Copie des fichiers de la carte flash...", " - 2 fichiers ont été copiés"));

    // Both files are already in the store. A run with nothing to copy still succeeds and still
    // signals its end, which brings dones to 2.
    EXPECT_TRUE(page.ImportFiles());
    EXPECT_EQ(page.CopiedCount, 0);
    EXPECT_EQ(env.Log().last(), " - Il n'y a pas de nouveaux fichiers");
    EXPECT_EQ(dones, 2);
}

TEST_F(CardImport, RequestDuringARunIsRefusedNotNested)
{
    page.Drive = card;
    page.DetectCard();
    int refused = 0;
    int asked = 0;
    env.OnBreathe = [&] { // the refusal logs a line, which breathes too: ask once
        // The counter goes up before the nested call is made. When the refusal breathes in turn,
        // asked is already 1 and the callback does nothing, so it cannot call itself without end.
        if (asked++ == 0 && !page.ImportFiles())
            ++refused;
    };
    EXPECT_TRUE(page.ImportFiles());
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(page.CopiedCount, 2);
    EXPECT_EQ(dones, 1);
    EXPECT_THAT(env.Log(), Contains(" - Une importation est déjà en cours"));
    // A single heading shows that the refused request did not start a second copy.
    EXPECT_EQ(env.Log().count("Copie des fichiers de la carte flash..."), 1);
    EXPECT_FALSE(page.IsImporting());
}

TEST_F(CardImport, RunStoppedByAnErrorLogsItWithoutSummaryOrEndSignal)
{
    page.Drive = card;
    page.DetectCard();
    // The card vanishes at the first breathe, after the heading was logged. The error reaches the
    // caller as false and a log line, not as an exception.
    env.OnBreathe = [&] { QDir(card).removeRecursively(); };
    EXPECT_FALSE(page.ImportFiles());
    EXPECT_EQ(dones, 0);
    EXPECT_THAT(LogFrom("Copie"),
                ElementsAre("Copie des fichiers de la carte flash...",
                            " - Erreur:La carte flash n'est plus accessible: " + page.CardFolder));
    // The busy state must end after an error as well, or each later request would be refused as
    // already running.
    EXPECT_FALSE(page.IsImporting());
}

} // namespace

namespace {

// Each register family end to end: a card tree, an import run, then the
// month assembly of the store into sheets.

const QDate day15(2015, 3, 15), day16(2015, 3, 16);

// Writes a one-sheet workbook with the heading in the first cell and the given rows below it.
// SetCellRecord takes the column before the row: in {"CAFE", "2", "3"} as second row, r is 1, so
// "2" goes to column 1, row 2.
void WriteRegisterWorkbook(const QString &path, const QString &heading, const QList<QStringList> &rows)
{
    Workbook book;
    WorkbookSheet &sheet = BookAddSheet(book, QStringLiteral("XZ"));
    SetCellRecord(sheet, 0, 0, {heading, {}});
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            SetCellRecord(sheet, c, r + 1, {rows[r][c], {}});
    QDir().mkpath(QFileInfo(path).absolutePath());
    BookSaveToFile(book, path);
}

struct FamilyCase {
    const char *name;
    int model;
    std::function<void(const QString &card)> fill; // card folder, trailing "/"
    QStringList sheets;
    QString functionsKey; // column A of the first functions row ("" without ID column)
    int copied;
};

// Each family sells CAFE for 3 on the 15th and 1.5 on the 16th, so one set of expected cells
// serves all three. The trees also vary what an import must accept: names in small letters, a day
// folder one level deeper, several report sections in one workbook, and an amount written "1,5".
QList<FamilyCase> Families()
{
    return {
        {"CSV register", 4,
         [](const QString &card) {
             writeFile(card + "2015/03/Z001_15.CSV", CsvReport(1, day15, {{"0001", "CAFE", "2", "3.00"}}));
             writeFile(card + "2015/03/z001_16.csv", CsvReport(1, day16, {{"0001", "CAFE", "1", "1.50"}}));
             writeFile(card + "2015/03/Z004_16.CSV", CsvReport(4, day16, {{"0100", "THE", "1", "2.00"}}));
         },
         {"FONCTIONS", "ARTICLES PLU"}, "0001", 3},
        {"text register", 1,
         [](const QString &card) {
             writeFile(card + "150315/Z001.TXT", TextReport(1, day15, {{"0001", "CAFE", "2", "3.00"}}));
             writeFile(card + "sub/160315/Z001.TXT", TextReport(1, day16, {{"0001", "CAFE", "1", "1.50"}}));
             writeFile(card + "160315/Z002.TXT", TextReport(2, day16, {{"0002", "ANNUL", "1", "2.00"}}));
         },
         {"FONCTIONS", "TRANSACTIONS"}, "0001", 3},
        {"spreadsheet register", 5,
         [](const QString &card) {
             WriteRegisterWorkbook(card + "xz0001.xls", "RAPPORT 15/03/2015",
                                   {{"Z 11 FONCTIONS"}, {"CAFE", "2", "3"}, {"TOTAL", "2", "3"},
                                    {"Z 17 CAISSIERS"}, {"01 MARIE"}, {"VENTES", "2", "3"}});
             WriteRegisterWorkbook(card + "xz0002.xls", "RAPPORT 16/03/2015",
                                   {{"Z 11 FONCTIONS"}, {"CAFE", "1", "1,5"}});
         },
         {"FONCTIONS", "CAISSIERS"}, "", 2},
    };
}

TEST(ImportToWorkbook, EachFamilyFromCardToSheets)
{
    for (const FamilyCase &family : Families()) {
        SCOPED_TRACE(family.name);
        TImportTestEnv env(family.model);
        QTemporaryDir volume;
        // The two strings are joined as they are, so SourceFolder() has to supply both the
        // separator after the volume path and the trailing one that fill relies on.
        family.fill(volume.path() + QDir::fromNativeSeparators(SourceFolder()));

        TCardImport page;
        // Here the volume is passed as the starting drive, so DetectCard looks there and needs no
        // volume source.
        page.InitFrame(volume.path());
        page.DetectCard();
        ASSERT_EQ(page.State, TCardState::Found);
        ASSERT_TRUE(page.ImportFiles());
        EXPECT_EQ(page.CopiedCount, family.copied);

        TreportTables tables;
        Workbook book;
        ASSERT_TRUE(BuildMonthWorkbook(tables, book, MonthFolder("2015", "03")));
        QStringList captions;
        for (int i = 0; i < BookPageCount(book); ++i)
            captions.append(SheetCaption(BookSheet(book, i)));
        EXPECT_EQ(captions, family.sheets);
        // Amounts block: header row 3, the item on row 4: key, designation,
        // total, then one column per day.
        const WorkbookSheet &functions = BookSheet(book, 0);
        EXPECT_EQ(CellRecordAt(functions, 0, 4).text, family.functionsKey);
        EXPECT_EQ(CellRecordAt(functions, 1, 4).text, "CAFE");
        // The total adds the amounts of both days, 3 + 1.5, and not the quantities 2 and 1.
        EXPECT_EQ(CellRecordAt(functions, 2, 4).text, "4.5");
        EXPECT_EQ(CellRecordAt(functions, 3, 3).text, "15-03-15");
        EXPECT_EQ(CellRecordAt(functions, 3, 4).text, "3");
        EXPECT_EQ(CellRecordAt(functions, 4, 4).text, "1.5");

        // Ticked, "Forcer la relecture" would make the spreadsheet family take
        // every workbook again.
        page.AllDirs = false;
        ASSERT_TRUE(page.ImportFiles());
        EXPECT_EQ(page.CopiedCount, 0);
    }
}

} // namespace
