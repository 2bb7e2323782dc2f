// The import page on its own: detection through its messages, the search,
// the import run with its summary and the busy guard, read from its widgets.
#include "gui/ImportPage.h"

#include "CardFixtures.h"
#include "PageTestSupport.h"
#include "PluggedCards.h"
#include "TestSupport.h"

#include "gui/RunGuard.h"
#include "gui/WindowSettings.h"
#include "import/StoreLock.h"
#include "import/Volumes.h"
#include "program/ActivityLog.h"
#include "program/StoreFolders.h"
#include "settings/IniFile.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace zolen;

using namespace cardFixtures;
using namespace pageTestSupport;
using testSupport::PluggedCards;
using testSupport::writeFile;
using ::testing::ElementsAre;
using zolen::ImportPage;
using zolen::PageMessage;
using zolen::postPageMessage;

namespace {

class ImportPageTest : public ::testing::Test {
protected:
    ImportTestEnvironment env{4};
    QTemporaryDir root;
    QString system = root.filePath("system"), empty = root.filePath("usb"), card = root.filePath("sdcard");
    FixedVolumes volumes{{{system, false}, {empty, true}, {card, true}}};
    MainWindowStandIn mainWindow;
    std::unique_ptr<ImportPage> page;

    void SetUp() override
    {
        application();
        windowSettings() = env.settings;
        QDir().mkpath(system);
        QDir().mkpath(empty);
        writeFile(card + "/CASIO/SE3000/XZ/2015/03/Z001_15.CSV", csvReport(1, QDate(2015, 3, 15), {}));
        writeFile(card + "/CASIO/SE3000/XZ/EJ150315.TXT", journal({"VENTE"}));
        setVolumeSource(&volumes);
    }
    void TearDown() override
    {
        page.reset();
        setVolumeSource(nullptr);
    }
    void startPage()
    {
        page = std::make_unique<ImportPage>(&mainWindow);
        page->start();
    }
    void detect()
    {
        postPageMessage(page.get(), PageMessage::Scan);
        runPostedEvents();
    }
    template <typename T> T *child(const char *name) { return page->findChild<T *>(name); }
    QStringList log() { return child<QPlainTextEdit>("cxMemo1")->toPlainText().split('\n'); }
    QComboBox *drives() { return child<QComboBox>("cbFlashDrive"); }
    bool visible(const char *action) { return child<QAction>(action)->isVisible(); }
    bool warned() { return child<QPlainTextEdit>("cxMemo1")->palette().color(QPalette::Base) == QColor(254, 158, 148); }
};

TEST_F(ImportPageTest, FirstStartFindsTheCardAndImportsByItself)
{
    startPage();
    EXPECT_EQ(drives()->count(), 3);
    EXPECT_EQ(drives()->currentIndex(), -1);
    detect();
    EXPECT_EQ(drives()->currentText(), card);
    EXPECT_THAT(log(), ElementsAre("Zolen a trouvé la carte flash sur " + card, "Copie des fichiers de la carte flash...",
                                   " - 2 fichiers ont été copiés"));
    // Found by itself at start: the workbook is shown whatever tab the user is on.
    EXPECT_EQ(mainWindow.messages, (QList<QPair<int, int>>{{1041, 1}}));
    EXPECT_TRUE(visible("actNoFlash"));
    EXPECT_TRUE(visible("actImport"));
    EXPECT_FALSE(visible("actRelire"));
    EXPECT_FALSE(visible("actSearch"));
    EXPECT_FALSE(warned());
    EXPECT_FALSE(page->isBusy());
}

TEST_F(ImportPageTest, NoCardAnywhereShowsTheWarningAndTheSearch)
{
    QDir(card).removeRecursively();
    startPage();
    detect();
    EXPECT_THAT(log(), ElementsAre("ERREUR !", "Zolen n'a pas trouvé de carte flash sur l'ordinateur.", ""));
    EXPECT_TRUE(warned());
    EXPECT_TRUE(visible("actRelire"));
    EXPECT_TRUE(visible("actSearch"));
    EXPECT_TRUE(visible("actNoFlash"));
    EXPECT_FALSE(visible("actImport"));
    EXPECT_FALSE(child<QCheckBox>("cbAllDirs")->isVisibleTo(page.get()));

    child<QAction>("actNoFlash")->trigger();
    runPostedEvents();
    EXPECT_EQ(mainWindow.messages, (QList<QPair<int, int>>{{1041, 0}}));
}

TEST_F(ImportPageTest, StoredDriveWithoutCardIsReportedThenTheSearchFindsIt)
{
    windowSettings().options.autoImport = false;
    writeSettingText("flashdrive", empty);
    startPage();
    EXPECT_EQ(drives()->currentText(), empty);
    detect();
    EXPECT_THAT(log(), ElementsAre("ERREUR !", "Zolen n'a pas trouvé la carte flash sur \"" + empty + "\\\".", ""));
    child<QAction>("actSearch")->trigger();
    runPostedEvents();
    EXPECT_EQ(drives()->currentText(), card);
    EXPECT_THAT(log(), ElementsAre("Zolen a trouvé la carte flash sur " + card,
                                   "Cliquez sur \"Lire les fichiers de la carte flash\".",
                                   "Ou continuez sans lire la carte flash."));
    EXPECT_FALSE(warned());

    // Searching again finds the drive already chosen: no change event, still a detection.
    child<QAction>("actSearch")->trigger();
    runPostedEvents();
    EXPECT_EQ(log().first(), "Zolen a trouvé la carte flash sur " + card);

    page->saveSettings();
    EXPECT_EQ(readSettingText("flashdrive", QString()), card);
}

TEST_F(ImportPageTest, StoredDriveNotMountedTodayIsSearchedFor)
{
    writeSettingText("flashdrive", root.filePath("unmounted"));
    windowSettings().options.autoImport = false;
    startPage();
    EXPECT_EQ(drives()->currentIndex(), -1);
    detect();
    EXPECT_EQ(drives()->currentText(), card);
    EXPECT_EQ(log().first(), "Zolen a trouvé la carte flash sur " + card);
}

// A spreadsheet register's import, held at its reader while the test acts.
TEST_F(ImportPageTest, RequestsDuringARunWaitForItsEndAndTheWarningGoesAtItsStart)
{
    windowSettings().model = 5;
    windowSettings().options.autoImport = false;
    writeRegisterWorkbook(card + "/pos/export/xz0001.xls", "RAPPORT 15/03/2015", {{"Z 11"}, {"CAFE", "2", "3"}});
    testSupport::HeldWorkbookReader reader;
    startPage();
    detect();
    page->showWarning(); // a failed build before
    ASSERT_TRUE(warned());
    child<QAction>("actImport")->trigger();
    ASSERT_TRUE(reader.waitUntilHeld());
    EXPECT_TRUE(page->isBusy());
    EXPECT_FALSE(warned());
    EXPECT_FALSE(drives()->isEnabled());
    EXPECT_FALSE(child<QAction>("actImport")->isEnabled());
    postPageMessage(page.get(), PageMessage::StartImport);
    postPageMessage(page.get(), PageMessage::Scan); // the latest request wins
    QCoreApplication::sendPostedEvents();
    reader.release();
    runPostedEvents();
    EXPECT_FALSE(page->isBusy());
    EXPECT_TRUE(drives()->isEnabled());
    const QStringList lines = log();
    EXPECT_EQ(lines.count("Copie des fichiers de la carte flash..."), 1); // the deferred scan, not an import
    const qsizetype summary = lines.indexOf(" - 1 fichiers ont été copiés");
    ASSERT_GT(summary, 0);
    EXPECT_EQ(lines.mid(summary + 1), (QStringList{"Zolen a trouvé la carte flash sur " + card,
                                                   "Cliquez sur \"Lire les fichiers de la carte flash\".",
                                                   "Ou continuez sans lire la carte flash."}));
    // Asked for by the button: the workbook follows only if the import page is still shown.
    EXPECT_EQ(mainWindow.messages, (QList<QPair<int, int>>{{1041, 0}}));
}

TEST_F(ImportPageTest, FailedBuildShowsTheWarningOnTheLog)
{
    windowSettings().options.autoImport = false;
    startPage();
    detect();
    EXPECT_FALSE(warned());
    page->showWarning();
    EXPECT_TRUE(warned());
    EXPECT_EQ(log().last(), "");
}

// "Forcer la relecture de tous les répertoires" reaches the run: a file that
// appears in a month the store holds as finished is copied only when it is ticked.
TEST_F(ImportPageTest, RereadAllFoldersTickedReadsFinishedMonthsAgain)
{
    windowSettings().options.autoImport = false;
    windowSettings().options.readAllFolders = false;
    startPage();
    page->show(); // the box is ticked with the keyboard
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    detect();
    const auto import = [&] {
        child<QAction>("actImport")->trigger();
        runPostedEvents();
        return log().last();
    };
    EXPECT_EQ(import(), " - 2 fichiers ont été copiés");
    EXPECT_EQ(import(), " - Il n'y a pas de nouveaux fichiers"); // 2015/03 is finished now
    writeFile(card + "/CASIO/SE3000/XZ/2015/03/Z001_16.CSV", csvReport(1, QDate(2015, 3, 16), {}));
    EXPECT_EQ(import(), " - Il n'y a pas de nouveaux fichiers");
    QTest::keyClick(child<QCheckBox>("cbAllDirs"), Qt::Key_Space);
    ASSERT_TRUE(child<QCheckBox>("cbAllDirs")->isChecked());
    EXPECT_EQ(import(), " - 1 fichiers ont été copiés");
    EXPECT_TRUE(QFileInfo::exists(env.homeFolder() + "/DataXZ/2015/03/Z001_16.CSV"));
}

// A card plugged in while the window is up, for real (a mount in the test's own
// namespace): the drive list follows the volumes; with automatic import the card
// is read as "Relire" reads it, without it only chosen and announced.
TEST_F(ImportPageTest, CardPluggedInIsListedThenReadOrAnnounced)
{
    PluggedCards cards;
    if (!cards.unavailable().isEmpty())
        GTEST_SKIP() << cards.unavailable().toStdString();
    setVolumeSource(nullptr); // the system's volumes, the plugged cards among them
    for (const bool automatic : {true, false}) {
        windowSettings().options.autoImport = automatic;
        startPage();
        const QString name = automatic ? "auto" : "manual";
        const QString files = cards.prepareCard(name) + "/CASIO/SE3000/XZ/";
        writeFile(files + "2015/04/Z001_02.CSV", csvReport(1, QDate(2015, 4, 2), {}));
        const QString volume = cards.plugIn(name);
        ASSERT_TRUE(QTest::qWaitFor([&] { return drives()->findText(volume) >= 0; }, 5000)) << name.toStdString();
        runPostedEvents();
        EXPECT_EQ(drives()->currentText(), volume);
        if (automatic) {
            EXPECT_THAT(log(), ElementsAre("Zolen a trouvé la carte flash sur " + volume,
                                           "Copie des fichiers de la carte flash...", " - 1 fichiers ont été copiés"));
            EXPECT_TRUE(QFileInfo::exists(env.homeFolder() + "/DataXZ/2015/04/Z001_02.CSV"));
            EXPECT_EQ(mainWindow.messages.size(), 1);
        } else {
            EXPECT_EQ(log().last(), "Carte flash trouvée dans " + volume);
            EXPECT_EQ(mainWindow.messages.size(), 1); // none since
        }
        cards.pull(name);
        EXPECT_TRUE(QTest::qWaitFor([&] { return drives()->findText(volume) < 0; }, 5000)) << name.toStdString();
        page.reset();
    }
}

// An import that finds the store held by another program's import waits for it,
// says so, and runs once the store is free.
TEST_F(ImportPageTest, ImportWaitsWhileAnotherProgramImportsIntoTheStore)
{
    windowSettings().options.autoImport = false;
    startPage();
    detect();
    auto other = std::make_unique<StoreLock>(storeRootFolder());
    child<QAction>("actImport")->trigger();
    const QString waiting =
        " - Une autre importation est en cours dans ce dossier de données; Zolen attend qu'elle se termine...";
    ASSERT_TRUE(QTest::qWaitFor([&] { return log().contains(waiting); }, 5000)) << log().join('\n').toStdString();
    EXPECT_TRUE(page->isBusy());
    EXPECT_FALSE(QFileInfo::exists(env.homeFolder() + "/DataXZ/2015/03/Z001_15.CSV"));
    other.reset();
    runPostedEvents();
    EXPECT_FALSE(page->isBusy());
    EXPECT_EQ(log().last(), " - 2 fichiers ont été copiés");
    EXPECT_TRUE(QFileInfo::exists(env.homeFolder() + "/DataXZ/2015/03/Z001_15.CSV"));
}

} // namespace
