// The whole program headless, as a user meets it: the main window finds the
// card on a volume, imports it by itself, builds the newest month on the
// "Excel" tab and lists the imported days on the "Journaux" tab.
#include "CardFixtures.h"
#include "TestSupport.h"
#include "WindowTestSupport.h"

#include "demo/DemoDataGenerator.h"
#include "gui/DemoNotice.h"
#include "gui/ImportPage.h"
#include "gui/JournalPage.h"
#include "gui/MainWindow.h"
#include "gui/SheetTableView.h"
#include "gui/WindowScreenHooks.h"
#include "gui/WorkbookPage.h"
#include "gui/WorkbookView.h"
#include "import/Volumes.h"
#include "text/ScreenHooks.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QGuiApplication>
#include <QListView>
#include <QPlainTextEdit>

using namespace zolen;
using namespace cardFixtures;
using testSupport::writeFile;

namespace {

bool waitUntil(const std::function<bool()> &done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

// The sheet's tab chosen first, as the user chooses it.
QString cellOf(WorkbookView *sheets, int sheet, int row, int column)
{
    sheets->setCurrentIndex(sheet);
    const SheetTableView *table = sheets->currentTable();
    if (!table)
        return QStringLiteral("(no sheet %1)").arg(sheet);
    const QAbstractItemModel *model = table->model();
    return model->data(model->index(row, column)).toString();
}

class EndToEndTest : public ::testing::Test {
protected:
    testSupport::ScopedLocale french{"fr_BE"};
    windowTest::programFolder home;
    windowTest::ScriptedDialogs dialogs;
    QTemporaryDir mounts;
    QString system = mounts.filePath("system"), card = mounts.filePath("sdcard");
    FixedVolumes volumes{{{system, false}, {card, true}}};

    void SetUp() override
    {
        installWindowHooks();
        setVolumeSource(&volumes);
        home.storeLanguage(frenchLanguage);
        writeSettingInt("CURCAI", 4);
        QDir().mkpath(system);
        const QString folder = card + "/CASIO/SE3000/XZ/";
        writeFile(folder + "2015/02/Z001_27.CSV",
                  csvReport(1, QDate(2015, 2, 27), {{"0000", "CA BRUT", "1", "2.00"}}));
        writeFile(folder + "2015/03/Z001_14.CSV",
                  csvReport(1, QDate(2015, 3, 14), {{"0000", "CA BRUT", "3", "7.50"}}));
        writeFile(folder + "2015/03/Z001_15.CSV",
                  csvReport(1, QDate(2015, 3, 15), {{"0000", "CA BRUT", "4", "8.50"}}));
        writeFile(folder + "2015/03/Z004_15.CSV", csvReport(4, QDate(2015, 3, 15), {{"0001", "CAFE", "2", "4.00"}}));
        writeFile(folder + "EJ140315.TXT", journal({"SAMEDI", "CAFE 2"}));
        writeFile(folder + "EJ150315.TXT", journal({"DIMANCHE", "CAFE 4"}));
    }
    void TearDown() override { setVolumeSource(nullptr); }

    static QStringList lines(const QPlainTextEdit *box) { return box->toPlainText().split('\n'); }
};

TEST_F(EndToEndTest, CardFoundImportedBuiltAndItsJournalsListed)
{
    MainWindow window;
    window.show();
    auto *sheets = window.workbookPage()->findChild<WorkbookView *>("ssBook");
    ASSERT_NE(sheets, nullptr);
    // Detection, import, then the "Excel" tab with the newest month: nothing touched.
    ASSERT_TRUE(waitUntil([&] { return sheets->count() > 0 && !window.workbookPage()->isBusy(); }));
    EXPECT_EQ(window.tabs()->currentIndex(), MainWindow::WorkbookTab);
    // The import page's panel is at least as wide as the main window's minimum less 20, and fills the page.
    const QGroupBox *panel = window.importPage()->findChild<QGroupBox *>("cxGroupBox1");
    EXPECT_GE(panel->width(), MainWindow::minimumWidth - 20);
    EXPECT_EQ(panel->width(), window.importPage()->width());

    // The store holds the card's files, months in their folders.
    EXPECT_EQ(filesBelow(home.path("DataXZ")),
              QStringList({"2015/02/Z001_27.CSV", "2015/03/Z001_14.CSV", "2015/03/Z001_15.CSV",
                           "2015/03/Z004_15.CSV", "EJ140315.TXT", "EJ150315.TXT"}));

    const auto *log = window.importPage()->findChild<QPlainTextEdit *>("cxMemo1");
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(lines(log), QStringList({"Zolen a trouvé la carte flash sur " + card,
                                       "Copie des fichiers de la carte flash...", " - 6 fichiers ont été copiés",
                                       "Importation des fichiers dans Excel...",
                                       " - Zolen a trouvé des données du 14-03-15 au 15-03-15"}));

    const auto *months = window.workbookPage()->findChild<QComboBox *>("cbYm");
    EXPECT_EQ(months->count(), 2);
    EXPECT_EQ(months->currentText(), "2015 mars");
    EXPECT_EQ(sheets->tabText(0), "FONCTIONS");
    EXPECT_EQ(sheets->tabText(1), "ARTICLES PLU");
    EXPECT_EQ(cellOf(sheets, 0, 4, 1), "CA BRUT");
    EXPECT_EQ(cellOf(sheets, 1, 4, 1), "CAFE");
    EXPECT_TRUE(window.sharedActions().saveWorkbookAction()->isEnabled());
    // The hourglass of the build is gone.
    EXPECT_EQ(cursorDepth(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(dialogs.asked.isEmpty());

    // The journals of the imported days, newest first, the newest shown.
    window.tabs()->setCurrentIndex(MainWindow::JournalsTab);
    const auto *dates = window.journalPage()->findChild<QListView *>("lbDates");
    const auto *text = window.journalPage()->findChild<QPlainTextEdit *>("cxMemo1");
    ASSERT_TRUE(waitUntil([&] { return dates->model()->rowCount() == 2; }));
    EXPECT_EQ(dates->model()->index(0, 0).data().toString(), "15-03-15 dim.");
    EXPECT_EQ(dates->model()->index(1, 0).data().toString(), "14-03-15 sam.");
    EXPECT_EQ(text->toPlainText(), "DIMANCHE\nCAFE 4");

    // Closing stores the chosen drive for the next start.
    window.close();
    EXPECT_EQ(readSettingText("flashdrive", QString()), card);
}

} // namespace

// The demonstration installation: sample days written by the generator below
// the program folder, found on the program's own volume although the search
// never looks there otherwise, imported and built as model 4.
TEST_F(EndToEndTest, DemonstrationFindsItsOwnSampleCard)
{
    const QString demo = home.path("DemoZolen");
    QDir().mkpath(demo);
    QFile::copy(home.translationFile(), demo + "/Zolen_Tra.ini");
    setProgramFolder(demo);
    home.storeLanguage(frenchLanguage);
    writeSettingInt("CURCAI", 1);
    FixedVolumes ownVolume{{{home.path(), false}}};
    setVolumeSource(&ownVolume);
    DemoDataGenerator generator(demo, "FR");
    generator.setQuantityDraw([] { return 2; });
    generator.generateDays(QDate(2024, 2, 27), QDate(2024, 3, 2));

    {
        MainWindow window;
        window.show();
        auto *sheets = window.workbookPage()->findChild<WorkbookView *>("ssBook");
        ASSERT_TRUE(waitUntil([&] { return sheets->count() > 0 && !window.workbookPage()->isBusy(); }));
        EXPECT_TRUE(window.demonstrationNotice()->isVisible());
        EXPECT_EQ(windowSettings().model, 4);
        EXPECT_EQ(window.workbookPage()->findChild<QComboBox *>("cbYm")->currentText(), "2024 mars");
        const QStringList log = lines(window.importPage()->findChild<QPlainTextEdit *>("cxMemo1"));
        ASSERT_GE(log.size(), 5);
        EXPECT_EQ(log[0], "Zolen a trouvé la carte flash sur " + home.path());
        EXPECT_EQ(log[2], " - 20 fichiers ont été copiés"); // five days of four files
        EXPECT_EQ(log.last(), " - Zolen a trouvé des données du 01-03-24 au 02-03-24");
        EXPECT_TRUE(dialogs.asked.isEmpty());

        window.tabs()->setCurrentIndex(MainWindow::JournalsTab);
        const auto *dates = window.journalPage()->findChild<QListView *>("lbDates");
        ASSERT_TRUE(waitUntil([&] { return dates->model()->rowCount() == 5; }));
        EXPECT_EQ(dates->model()->index(2, 0).data().toString(), "29-02-24 jeu.");
        window.close();
    }
    EXPECT_EQ(readSettingInt("CURCAI", -1), 1);
    EXPECT_EQ(readSettingText("flashdrive", "none"), "none");
}
