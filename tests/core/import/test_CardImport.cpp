#include "import/CardImport.h"

#include "CardFixtures.h"
#include "TestSupport.h"

#include "import/Volumes.h"
#include "program/StoreFolders.h"
#include "reports/MonthWorkbook.h"
#include "xls/Workbook.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace zolen;

using namespace cardFixtures;
using testSupport::writeFile;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

namespace {

// Four volumes: the system one and the second hold a card (folder names in
// other letter cases), the first and the third do not, the fourth does.
class CardImportTest : public ::testing::Test {
protected:
    ImportTestEnvironment env{4};
    QTemporaryDir root;
    QString system = root.filePath("system"), empty = root.filePath("usb"),
            card = root.filePath("sdcard"), other = root.filePath("other");
    FixedVolumes volumes{{{system, false}, {empty, true}, {card, true}, {other, true}}};
    CardImport page;
    int detections = 0, imports = 0;

    void SetUp() override
    {
        QDir().mkpath(empty);
        putCard(system);
        putCard(card);
        putCard(other);
        setVolumeSource(&volumes);
        page.onDetectRequest = [this] {
            ++detections;
            page.detectCard(env.settings);
        };
        page.onImportRequest = [this] { ++imports; };
        page.prepare(QString(), env.settings.options);
    }
    void TearDown() override { setVolumeSource(nullptr); }

    static void putCard(const QString &volume)
    {
        writeFile(volume + "/casio/Se3000/xz/2015/03/Z001_15.CSV", csvReport(1, QDate(2015, 3, 15), {}));
        writeFile(volume + "/casio/Se3000/xz/EJ150315.TXT", journal({"VENTE"}));
    }
    // The log from its first line that contains text.
    QStringList logFrom(const QString &text) const
    {
        const QStringList &log = env.logLines();
        for (int i = 0; i < log.size(); ++i)
            if (log[i].contains(text))
                return log.mid(i);
        return {};
    }
};

TEST_F(CardImportTest, FoundOnTheChosenVolumeWithFoldersInAnyCase)
{
    page.drive = card;
    page.detectCard(env.settings);
    EXPECT_EQ(page.cardState, CardState::Found);
    EXPECT_FALSE(page.warningShown);
    EXPECT_EQ(page.cardFolder, QDir::toNativeSeparators(card + "/casio/Se3000/xz/"));
    EXPECT_THAT(env.logLines(), ElementsAre("Zolen a trouvé la carte flash sur " + card));
    EXPECT_EQ(imports, 1);

    env.settings.options.autoImport = false;
    page.detectCard(env.settings);
    EXPECT_EQ(imports, 1);
    EXPECT_THAT(logFrom("Cliquez"), ElementsAre("Cliquez sur \"Lire les fichiers de la carte flash\".",
                                                "Ou continuez sans lire la carte flash."));
}

TEST_F(CardImportTest, NotFoundOnTheChosenVolume)
{
    page.drive = empty;
    page.detectCard(env.settings);
    EXPECT_EQ(page.cardState, CardState::NotFound);
    EXPECT_TRUE(page.warningShown);
    EXPECT_THAT(env.logLines(), ElementsAre("ERREUR !", "Zolen n'a pas trouvé la carte flash sur \"" + empty + "\\\".", ""));
    EXPECT_EQ(detections + imports, 0); // no search is made by itself
}

TEST_F(CardImportTest, FirstDetectionWithoutDriveSearchesEveryVolumeButTheSystemOne)
{
    page.detectCard(env.settings);
    EXPECT_EQ(detections, 1);
    EXPECT_EQ(page.drive, card);
    EXPECT_EQ(page.cardState, CardState::Found);

    // A card on the system volume only is never found by the search...
    QDir(card).removeRecursively();
    QDir(other).removeRecursively();
    page.searchCard(env.settings);
    EXPECT_EQ(page.drive, QString());
    EXPECT_EQ(page.cardState, CardState::NotFound);
    EXPECT_EQ(env.logLines().mid(env.logLines().size() - 3),
              (QStringList{"ERREUR !", "Zolen n'a pas trouvé de carte flash sur l'ordinateur.", ""}));
    // ...but is when it is chosen.
    page.drive = system;
    page.detectCard(env.settings);
    EXPECT_EQ(page.cardState, CardState::Found);
}

// The stored drive counts only when it is one of today's volumes: a card that
// now mounts elsewhere is searched for instead of reported missing.
TEST_F(CardImportTest, StoredDriveOnlyWhenItIsAVolumeToday)
{
    page.prepare(root.filePath("gone"), env.settings.options);
    EXPECT_EQ(page.drive, QString());
    page.detectCard(env.settings);
    EXPECT_EQ(page.drive, card);
    EXPECT_EQ(page.cardState, CardState::Found);

    page.prepare(other, env.settings.options);
    EXPECT_EQ(page.drive, other);
}

TEST_F(CardImportTest, ImportWithoutCardFolderOnlyReportsItMissing)
{
    EXPECT_FALSE(page.importFiles(env.settings));
    EXPECT_THAT(env.logLines(), ElementsAre("ERREUR !", "Zolen n'a pas trouvé de carte flash sur l'ordinateur.", ""));
    EXPECT_TRUE(page.warningShown);
    EXPECT_FALSE(page.isImporting());
}

// A store that takes no file (full disk) ends the run with an error line and the warning,
// not "no new files"; copies that failed one by one are counted in that line.
TEST_F(CardImportTest, FailedCopiesAreCountedAndWarned)
{
    page.drive = card;
    page.detectCard(env.settings);
    {
        const testSupport::ScopedFileSizeLimit limit(1);
        EXPECT_FALSE(page.importFiles(env.settings));
    }
    EXPECT_TRUE(page.warningShown);
    const QStringList lines = logFrom("Copie");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "Copie des fichiers de la carte flash...");
    EXPECT_TRUE(lines[1].startsWith(" - Erreur:")) << lines[1].toStdString();
    EXPECT_FALSE(lines[1].contains("nouveaux fichiers"));
    EXPECT_TRUE(page.importFiles(env.settings)); // the next run copies them
    EXPECT_EQ(page.copiedCount, 2);
}

TEST_F(CardImportTest, ForcedFolderWinsForEveryModel)
{
    writeFile(empty + "/CASIO/export/EJ150315.TXT", journal({"VENTE"}));
    env.settings.options.forcedCardFolder = QStringLiteral("\\casio\\EXPORT\\");
    for (int model = 1; model <= 7; ++model) {
        SCOPED_TRACE(model);
        env.settings.model = model;
        page.drive = empty;
        page.detectCard(env.settings);
        EXPECT_EQ(page.cardState, CardState::Found);
        page.drive = card;
        page.detectCard(env.settings);
        EXPECT_EQ(page.cardState, CardState::NotFound);
    }
}

// A forced folder is a name, never a pattern: a folder that a joker would match is
// not taken for the card.
TEST_F(CardImportTest, ForcedFolderWithAJokerIsNeverFound)
{
    writeFile(empty + "/CASIO/export/EJ150315.TXT", journal({"VENTE"}));
    for (const char *forced : {"\\CASIO\\exp*\\", "\\CASIO\\expor?\\", "\\CAS*\\export\\"}) {
        SCOPED_TRACE(forced);
        env.settings.options.forcedCardFolder = QString::fromLatin1(forced);
        EXPECT_EQ(findCardFolder(empty, env.settings), "");
        page.drive = empty;
        page.detectCard(env.settings);
        EXPECT_EQ(page.cardState, CardState::NotFound);
    }
}

TEST_F(CardImportTest, ImportRunLogsItsSummary)
{
    page.drive = card;
    page.detectCard(env.settings);
    EXPECT_TRUE(page.importFiles(env.settings));
    EXPECT_EQ(page.copiedCount, 2);
    EXPECT_THAT(logFrom("Copie"), ElementsAre("Copie des fichiers de la carte flash...", " - 2 fichiers ont été copiés"));

    EXPECT_TRUE(page.importFiles(env.settings));
    EXPECT_EQ(page.copiedCount, 0);
    EXPECT_EQ(env.logLines().last(), " - Il n'y a pas de nouveaux fichiers");
}

TEST_F(CardImportTest, RequestDuringARunIsRefusedNotNested)
{
    page.drive = card;
    page.detectCard(env.settings);
    int refused = 0;
    int asked = 0;
    env.onStep = [&] { // the refusal logs a line, a step too: ask once
        if (asked++ == 0 && !page.importFiles(env.settings))
            ++refused;
    };
    EXPECT_TRUE(page.importFiles(env.settings));
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(page.copiedCount, 2);
    EXPECT_THAT(env.logLines(), Contains(" - Une importation est déjà en cours"));
    EXPECT_EQ(env.logLines().count("Copie des fichiers de la carte flash..."), 1);
    EXPECT_FALSE(page.isImporting());
}

TEST_F(CardImportTest, RunStoppedByAnErrorLogsItWithoutSummary)
{
    page.drive = card;
    page.detectCard(env.settings);
    env.onStep = [&] { QDir(card).removeRecursively(); };
    EXPECT_FALSE(page.importFiles(env.settings));
    EXPECT_THAT(logFrom("Copie"),
                ElementsAre("Copie des fichiers de la carte flash...",
                            " - Erreur:La carte flash n'est plus accessible: " + page.cardFolder));
    EXPECT_FALSE(page.isImporting());
}

} // namespace

namespace {

// Each register family end to end: a card tree, an import run, then the
// month assembly of the store into sheets.

const QDate day15(2015, 3, 15), day16(2015, 3, 16);

struct FamilyCase {
    const char *name;
    int model;
    std::function<void(const QString &card)> fill; // card folder, trailing "/"
    QStringList sheets;
    QString functionsKey; // column A of the first functions row ("" without ID column)
    int copied;
};

QList<FamilyCase> familyCases()
{
    return {
        {"CSV register", 4,
         [](const QString &card) {
             writeFile(card + "2015/03/Z001_15.CSV", csvReport(1, day15, {{"0001", "CAFE", "2", "3.00"}}));
             writeFile(card + "2015/03/z001_16.csv", csvReport(1, day16, {{"0001", "CAFE", "1", "1.50"}}));
             writeFile(card + "2015/03/Z004_16.CSV", csvReport(4, day16, {{"0100", "THE", "1", "2.00"}}));
         },
         {"FONCTIONS", "ARTICLES PLU"}, "0001", 3},
        {"text register", 1,
         [](const QString &card) {
             writeFile(card + "150315/Z001.TXT", textReport(1, day15, {{"0001", "CAFE", "2", "3.00"}}));
             writeFile(card + "sub/160315/Z001.TXT", textReport(1, day16, {{"0001", "CAFE", "1", "1.50"}}));
             writeFile(card + "160315/Z002.TXT", textReport(2, day16, {{"0002", "ANNUL", "1", "2.00"}}));
         },
         {"FONCTIONS", "TRANSACTIONS"}, "0001", 3},
        {"spreadsheet register", 5,
         [](const QString &card) {
             writeRegisterWorkbook(card + "xz0001.xls", "RAPPORT 15/03/2015",
                                   {{"Z 11 FONCTIONS"}, {"CAFE", "2", "3"}, {"TOTAL", "2", "3"},
                                    {"Z 17 CAISSIERS"}, {"01 MARIE"}, {"VENTES", "2", "3"}});
             writeRegisterWorkbook(card + "xz0002.xls", "RAPPORT 16/03/2015",
                                   {{"Z 11 FONCTIONS"}, {"CAFE", "1", "1,5"}});
         },
         {"FONCTIONS", "CAISSIERS"}, "", 2},
    };
}

TEST(ImportToWorkbook, EachFamilyFromCardToSheets)
{
    for (const FamilyCase &family : familyCases()) {
        SCOPED_TRACE(family.name);
        ImportTestEnvironment env(family.model);
        QTemporaryDir volume;
        family.fill(volume.path() + QDir::fromNativeSeparators(cardFolderOfModel(env.settings)));

        const FixedVolumes volumes({{volume.path(), true}});
        setVolumeSource(&volumes);
        CardImport page;
        page.prepare(volume.path(), env.settings.options);
        page.detectCard(env.settings);
        setVolumeSource(nullptr);
        ASSERT_EQ(page.cardState, CardState::Found);
        ASSERT_TRUE(page.importFiles(env.settings));
        EXPECT_EQ(page.copiedCount, family.copied);

        ReportTables tables;
        Workbook book;
        ASSERT_TRUE(buildMonthWorkbook(tables, book, storeMonthFolder("2015", "03"), env.settings));
        QStringList captions;
        for (int i = 0; i < sheetCountOf(book); ++i)
            captions.append(captionOf(sheetAt(book, i)));
        EXPECT_EQ(captions, family.sheets);
        // Amounts block: header row 3, the item on row 4: key, designation,
        // total, then one column per day.
        const WorkbookSheet &functions = sheetAt(book, 0);
        EXPECT_EQ(cellRecordAt(functions, 0, 4).text, family.functionsKey);
        EXPECT_EQ(cellRecordAt(functions, 1, 4).text, "CAFE");
        EXPECT_EQ(cellRecordAt(functions, 2, 4).text, "4.50");
        EXPECT_EQ(cellRecordAt(functions, 3, 3).text, "15-03-15");
        EXPECT_EQ(cellRecordAt(functions, 3, 4).text, "3.00");
        EXPECT_EQ(cellRecordAt(functions, 4, 4).text, "1.50");

        // Ticked, "Forcer la relecture" would make the spreadsheet family take
        // every workbook again.
        page.readAllFolders = false;
        ASSERT_TRUE(page.importFiles(env.settings));
        EXPECT_EQ(page.copiedCount, 0);
    }
}

// Faults in the middle of an import. Whatever stops it, every file it leaves in the store is
// the whole file that a complete import writes there, and the next import completes the store.

// Every file below the folder: relative path → bytes.
QMap<QString, QByteArray> filesOf(const QString &folder)
{
    QMap<QString, QByteArray> files;
    for (const QString &name : filesBelow(folder))
        files.insert(name, testSupport::readFile(folder + "/" + name));
    return files;
}

bool anyLineStartsWith(const QStringList &log, const QString &start)
{
    return std::any_of(log.begin(), log.end(), [&](const QString &line) { return line.startsWith(start); });
}

bool anyLineContains(const QStringList &log, const QString &part)
{
    return std::any_of(log.begin(), log.end(), [&](const QString &line) { return line.contains(part); });
}

// A run of one family on a card of its own; the program state is this run's while it lives.
class FaultyImport {
public:
    explicit FaultyImport(const FamilyCase &family) : family(family), env(family.model)
    {
        fillCard();
        setVolumeSource(&volumes);
        page.prepare(volume.path(), env.settings.options);
        page.detectCard(env.settings);
    }
    ~FaultyImport() { setVolumeSource(nullptr); }
    // The card's volume is today's only one while this run imports.
    bool importFiles()
    {
        setVolumeSource(&volumes);
        return page.importFiles(env.settings);
    }
    void fillCard() { family.fill(cardFolder()); }
    QString cardFolder() const { return volume.path() + QDir::fromNativeSeparators(cardFolderOfModel(env.settings)); }
    QString storeFolder() const { return env.homeFolder() + "/DataXZ"; }
    QMap<QString, QByteArray> store() const { return filesOf(storeFolder()); }
    // Every file stored so far is the whole file of the complete store.
    void expectOnlyWholeFiles(const QMap<QString, QByteArray> &complete) const
    {
        const QMap<QString, QByteArray> stored = store();
        for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
            EXPECT_TRUE(complete.contains(it.key())) << "not a store file: " << it.key().toStdString();
            EXPECT_EQ(it.value(), complete.value(it.key())) << "not whole: " << it.key().toStdString();
        }
    }
    void expectNextImportCompletes(const QMap<QString, QByteArray> &complete)
    {
        env.onStep = nullptr;
        EXPECT_TRUE(importFiles());
        EXPECT_EQ(store(), complete);
    }

    const FamilyCase &family;
    ImportTestEnvironment env;
    QTemporaryDir volume;
    FixedVolumes volumes{{{volume.path(), true}}};
    CardImport page;
};

// The store as a complete import leaves it.
QMap<QString, QByteArray> completeStoreOf(const FamilyCase &family)
{
    FaultyImport complete(family);
    EXPECT_TRUE(complete.importFiles());
    return complete.store();
}

TEST(ImportFaults, CardPulledOutMidway)
{
    for (const FamilyCase &family : familyCases()) {
        SCOPED_TRACE(family.name);
        const QMap<QString, QByteArray> complete = completeStoreOf(family);
        FaultyImport run(family);
        int breaths = 0;  // the first line of the run, the first file, then the second file
        run.env.onStep = [&] {
            if (++breaths == 3)
                QDir(run.volume.path()).removeRecursively();
        };
        EXPECT_FALSE(run.importFiles());
        EXPECT_TRUE(run.env.logLines().last().startsWith(" - Erreur:La carte flash n'est plus accessible"))
            << run.env.logLines().last().toStdString();
        EXPECT_FALSE(run.store().isEmpty());
        run.expectOnlyWholeFiles(complete);

        run.fillCard();
        run.expectNextImportCompletes(complete);
    }
}

TEST(ImportFaults, DiskFullMidway)
{
    for (const FamilyCase &family : familyCases()) {
        SCOPED_TRACE(family.name);
        const QMap<QString, QByteArray> complete = completeStoreOf(family);
        FaultyImport run(family);
        // The largest card file no longer fits: its copy breaks off midway.
        qint64 limit = 0;
        for (const QString &name : filesBelow(run.cardFolder()))
            limit = std::max(limit, QFileInfo(run.cardFolder() + name).size() - 1);
        {
            const testSupport::ScopedFileSizeLimit full(limit);
            run.importFiles();
        }
        EXPECT_TRUE(anyLineStartsWith(run.env.logLines(), " - Erreur:"));
        run.expectOnlyWholeFiles(complete);
        run.expectNextImportCompletes(complete);
    }
}

// The store, or the year folders of its months, cannot be written (a plain file stands where
// the folder should be: this binds even a privileged user, unlike file modes). The run ends
// with the error, claims no success, and the next import completes the store.
TEST(ImportFaults, UnwritableStore)
{
    for (const FamilyCase &family : familyCases()) {
        const QMap<QString, QByteArray> complete = completeStoreOf(family);
        for (const QString blocked : {"DataXZ", "DataXZ/2015"}) {
            SCOPED_TRACE(family.name + (" " + blocked).toStdString());
            FaultyImport run(family);
            const QString blocker = run.env.homeFolder() + "/" + blocked;
            writeFile(blocker, "not a folder");
            EXPECT_FALSE(run.importFiles());
            EXPECT_TRUE(run.env.logLines().last().startsWith(QString::fromUtf8(" - Erreur:Impossible d'écrire le fichier ")))
                << run.env.logLines().last().toStdString();
            EXPECT_FALSE(anyLineContains(run.env.logLines(), "fichiers ont été copiés"));
            EXPECT_FALSE(anyLineContains(run.env.logLines(), "pas de nouveaux fichiers"));
            EXPECT_EQ(testSupport::readFile(blocker), "not a folder");
            QFile::remove(blocker);
            run.expectOnlyWholeFiles(complete);
            run.expectNextImportCompletes(complete);
        }
    }
}

} // namespace
