// The main window headless: first start, tabs, messages, save, close query.
#include "WindowTestSupport.h"

#include "gui/AboutPage.h"
#include "gui/DemoDataWindow.h"
#include "gui/DemoNotice.h"
#include "gui/MainWindow.h"
#include "gui/OptionsPage.h"
#include "gui/PageMessages.h"
#include "gui/ImportPage.h"
#include "gui/RunGuard.h"
#include "gui/WorkbookPage.h"

#include "import/DemoMode.h"
#include "program/StoreFolders.h"
#include "text/Version.h"
#include "xls/Workbook.h"
#include "CardFixtures.h"
#include "TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

using namespace zolen;

using windowTest::ScriptedDialogs;

namespace {

QStringList tabTexts(const QTabWidget *tabs)
{
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i)
        texts << tabs->tabText(i);
    return texts;
}

// Lets the posted messages and queued calls run.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

bool waitUntil(const std::function<bool()> &done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

class MainWindowTest : public ::testing::Test {
protected:
    windowTest::programFolder home;
    ScriptedDialogs dialogs;
};

TEST_F(MainWindowTest, FirstStartAsksLanguageWithoutGermanThenModelThenShowsVersionAndModel)
{
    dialogs.choices = {dutchLanguage, 6};
    zolen::MainWindow window;
    ASSERT_EQ(dialogs.asked.size(), 2);
    EXPECT_EQ(dialogs.asked[0].caption, "Zolen");
    EXPECT_EQ(dialogs.asked[0].text, "Kies uw taal|Choississez votre langue");
    // The model question comes in Dutch, its entries in the chooser's order.
    EXPECT_EQ(dialogs.asked[1].caption, "Kies het kassamodel");
    EXPECT_EQ(dialogs.asked[1].text, "S3000/S400/C3500/C450-M/S|QT-6600|QT-6100|QT-6000|"
                                     "VR1/2/70-00 (belge no FDM)|VR Android|SE-S100");
    EXPECT_EQ(home.storedLanguage(), dutchLanguage);
    EXPECT_EQ(readSettingInt("CURCAI", -1), 6);
    EXPECT_EQ(window.versionPanel()->text(), "Zolen v " + shortVersion(QString()));
    EXPECT_EQ(window.modelPanel()->text(), "SE-S100");
    EXPECT_EQ(window.minimumSize(), QSize(740, 560));

    window.show();
    settle();
    EXPECT_EQ(tabTexts(window.tabs()),
              (QStringList{"Bestanden", "Excel", "Journalen", "Opties", "Over ...", "Afsluiten"}));
    EXPECT_EQ(window.windowTitle(), "Zolen");
    for (int i = 0; i < window.tabs()->count(); ++i)
        EXPECT_FALSE(window.tabs()->tabIcon(i).isNull()) << i;
    EXPECT_EQ(window.tabs()->currentIndex(), zolen::MainWindow::FilesTab);
    EXPECT_EQ(window.aboutPage()->versionLabel()->text(), "v " + shortVersion(QString()));
    EXPECT_EQ(window.sharedActions().saveWorkbookAction()->text(), "Excel-bestand opslaan");
    EXPECT_FALSE(window.sharedActions().saveWorkbookAction()->isEnabled());
}

TEST_F(MainWindowTest, StoredModelOneToSevenIsKeptOtherValuesAskAgain)
{
    home.storeLanguage(frenchLanguage);
    const struct {
        int stored; // -2: no key
        bool asked;
        int afterwards;
    } cases[] = {{-2, true, 0}, {0, true, 0}, {9, true, 0}, {-1, true, 0}, {4, false, 4}, {7, false, 7}};
    for (const auto &c : cases) {
        QFile::remove(programIniFile());
        if (c.stored != -2)
            writeSettingInt("CURCAI", c.stored);
        dialogs.asked.clear();
        dialogs.choices = {}; // closed without a choice
        zolen::MainWindow window;
        EXPECT_EQ(dialogs.asked.size(), c.asked ? 1 : 0) << c.stored;
        EXPECT_EQ(currentModel, c.afterwards) << c.stored;
        EXPECT_EQ(readSettingInt("CURCAI", -5), c.asked ? 0 : c.stored) << c.stored;
    }
}

TEST_F(MainWindowTest, TerminerAsksAndNeverBecomesTheActiveTab)
{
    home.storeLanguage(frenchLanguage);
    writeSettingInt("CURCAI", 4);
    for (bool answer : {false, true}) {
        QFile::remove(propertiesStoreFile(QString()));
        zolen::MainWindow window;
        window.show();
        window.tabs()->setCurrentIndex(zolen::MainWindow::OptionsTab);
        dialogs.asked.clear();
        dialogs.yesNoAnswers = {answer};
        window.tabs()->setCurrentIndex(zolen::MainWindow::QuitTab);
        EXPECT_EQ(window.tabs()->currentIndex(), zolen::MainWindow::OptionsTab);
        settle();
        ASSERT_EQ(dialogs.asked.size(), 1);
        EXPECT_EQ(dialogs.asked[0].kind, "yesno");
        EXPECT_EQ(dialogs.asked[0].caption, "Zolen");
        EXPECT_EQ(dialogs.asked[0].text, "Quitter Zolen ?");
        EXPECT_EQ(window.tabs()->currentIndex(), zolen::MainWindow::OptionsTab);
        // The close query stores the placement.
        EXPECT_EQ(window.isVisible(), !answer);
        EXPECT_EQ(QFile::exists(propertiesStoreFile(QString())), answer);
    }
}

TEST_F(MainWindowTest, JournalsTabFollowsItsOptionAtOnce)
{
    home.storeLanguage(frenchLanguage);
    writeSettingInt("CURCAI", 4);
    writeSettingBool("use048", false);
    loadOptions();
    zolen::MainWindow window;
    window.show();
    settle();
    EXPECT_FALSE(window.tabs()->isTabVisible(zolen::MainWindow::JournalsTab));
    QCheckBox *journals = window.optionsPage()->checkBoxFor(&options.journals);
    ASSERT_NE(journals, nullptr);
    for (bool on : {true, false, true}) {
        journals->setChecked(on);
        settle();
        EXPECT_EQ(options.journals, on);
        EXPECT_EQ(window.tabs()->isTabVisible(zolen::MainWindow::JournalsTab), on);
    }
    // The model chosen there is stored, the status bar keeps the start's.
    window.optionsPage()->modelList()->setCurrentIndex(6);
    settle();
    EXPECT_EQ(readSettingInt("CURCAI", -1), 7);
    EXPECT_EQ(window.modelPanel()->text(), "S3000/S400/C3500/C450-M/S");
}

TEST_F(MainWindowTest, SaveRemembersItsFolderAndRefusesWhatCannotBeSaved)
{
    home.storeLanguage(frenchLanguage);
    writeSettingInt("CURCAI", 4);
    zolen::MainWindow window;
    window.show();
    settle();
    auto save = [&] {
        zolen::postPageMessage(&window, zolen::PageMessage::SaveWorkbook);
        settle();
    };

    // A book without sheets: an error window, no dialog.
    save();
    ASSERT_EQ(dialogs.kinds(), QStringList{"error"});
    EXPECT_EQ(dialogs.asked[0].text, "Le classeur ne contient aucune feuille à enregistrer.");

    // A month in the store, built by the workbook page as after an import.
    testSupport::writeFile(home.path("DataXZ/2013/09/Z001_03.CSV"),
                           cardFixtures::csvReport(1, QDate(2013, 9, 3), {{"0000", "CA BRUT", "4", "8.50"}}));
    zolen::postPageMessage(window.workbookPage(), zolen::PageMessage::BuildWorkbook, 0);
    settle();
    ASSERT_EQ(sheetCountOf(window.workbookPage()->workbook()), 1);
    EXPECT_TRUE(window.sharedActions().saveWorkbookAction()->isEnabled());
    // A request during a build is dropped.
    {
        zolen::ActiveRun build;
        save();
        EXPECT_EQ(dialogs.asked.size(), 1);
    }

    QDir(home.path()).mkpath("saved");
    const QString first = home.path("saved/mars.xls");
    dialogs.saveFiles = {first, QString()};
    save();
    save();
    EXPECT_EQ(dialogs.saveFolders, (QStringList{home.path(), home.path("saved")}));
    EXPECT_EQ(dialogs.asked[1].caption, "Sauver le fichier Excel");
    EXPECT_EQ(dialogs.asked[1].text, "Fichiers Excel 97-2003 (*.xls)|Fichiers Excel (*.xlsx)");
    ASSERT_TRUE(QFile::exists(first));
    Workbook loaded;
    loadWorkbook(loaded, first);
    EXPECT_EQ(captionOf(sheetAt(loaded, 0)), "FONCTIONS");

    // A folder Windows-1252 cannot hold is not stored as "?": the last one stays.
    QDir(home.path()).mkpath("Łódź");
    dialogs.saveFiles = {home.path("Łódź/avril.xls")};
    save();
    EXPECT_TRUE(QFile::exists(home.path("Łódź/avril.xls")));
    EXPECT_EQ(readSettingText("saveDir", QString()), home.path("saved"));

    // A file that cannot be written reaches the error report; the program goes on.
    dialogs.asked.clear();
    dialogs.saveFiles = {home.path("missing/folder/mai.xls")};
    save();
    ASSERT_EQ(dialogs.kinds(), (QStringList{"save", "error"}));
    EXPECT_TRUE(window.isVisible());
}

// The dialog offers the .xls file first; the type chosen is offered first at the next
// save, also after a restart, and the file is written in the type of its name.
TEST_F(MainWindowTest, SaveOffersTheTypeChosenLast)
{
    home.storeLanguage(frenchLanguage);
    writeSettingInt("CURCAI", 4);
    testSupport::writeFile(home.path("DataXZ/2013/09/Z001_03.CSV"),
                           cardFixtures::csvReport(1, QDate(2013, 9, 3), {{"0000", "CA BRUT", "4", "8.50"}}));
    const auto saveFrom = [&](zolen::MainWindow &window) {
        zolen::postPageMessage(&window, zolen::PageMessage::SaveWorkbook);
        settle();
    };
    {
        zolen::MainWindow window;
        window.show();
        settle();
        zolen::postPageMessage(window.workbookPage(), zolen::PageMessage::BuildWorkbook, 0);
        settle();
        ASSERT_EQ(sheetCountOf(window.workbookPage()->workbook()), 1);
        dialogs.saveTypes = {1};
        dialogs.saveFiles = {home.path("mars.xlsx"), QString()};
        saveFrom(window);
        saveFrom(window);  // cancelled: the type stays
        EXPECT_EQ(dialogs.saveTypesOffered, QList<int>({0, 1}));
        EXPECT_TRUE(testSupport::readFile(home.path("mars.xlsx")).startsWith("PK"));
        EXPECT_TRUE(window.close());
    }
    zolen::MainWindow again;
    again.show();
    settle();
    zolen::postPageMessage(again.workbookPage(), zolen::PageMessage::BuildWorkbook, 0);
    settle();
    dialogs.saveTypes = {0};
    dialogs.saveFiles = {home.path("avril.xls"), QString()};
    saveFrom(again);
    saveFrom(again);
    EXPECT_EQ(dialogs.saveTypesOffered, QList<int>({0, 1, 1, 0}));
    EXPECT_TRUE(testSupport::readFile(home.path("avril.xls")).startsWith("\xD0\xCF\x11\xE0"));
    EXPECT_EQ(dialogs.kinds(), QStringList({"save", "save", "save", "save"}));
}

TEST_F(MainWindowTest, CloseWaitsForTheRunningWorkThenRunsTheCloseQuery)
{
    home.storeLanguage(frenchLanguage);
    writeSettingInt("CURCAI", 4);
    zolen::MainWindow window;
    window.show();
    settle();
    {
        zolen::ActiveRun import; // an import or a build going on
        EXPECT_FALSE(window.close());
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(window.closeWaiting());
        EXPECT_FALSE(QFile::exists(propertiesStoreFile(QString())));
    }
    EXPECT_TRUE(waitUntil([&] { return !window.isVisible(); }));
    EXPECT_TRUE(QFile::exists(propertiesStoreFile(QString())));
}

// Every page writes its settings at close; when the file cannot take them the user hears it
// once, not once a page, and the window still closes.
TEST_F(MainWindowTest, SettingsThatCannotBeWrittenAtCloseAreReportedOnceAndTheWindowCloses)
{
    home.storeLanguage(frenchLanguage);
    writeSettingInt("CURCAI", 4);
    zolen::MainWindow window;
    window.show();
    settle();
    dialogs.asked.clear();
    QFile::remove(programIniFile());
    QDir().mkpath(programIniFile()); // a folder in the file's place
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
    ASSERT_EQ(dialogs.kinds(), QStringList{"error"});
    EXPECT_EQ(dialogs.asked[0].text, "Unable to write to " + programIniFile());
}

TEST_F(MainWindowTest, PlacementComesBackAtTheNextStart)
{
    home.storeLanguage(frenchLanguage);
    writeSettingInt("CURCAI", 4);
    saveWindowPlacement(propertiesStoreFile(QString()), "FzolMain", {30, 40, 900, 700});
    {
        zolen::MainWindow window;
        EXPECT_EQ(window.size(), QSize(900, 700));
        EXPECT_EQ(window.pos(), QPoint(30, 40));
        window.show();
        window.resize(800, 600);
        window.close();
    }
    WindowPlacement placement;
    ASSERT_TRUE(loadWindowPlacement(propertiesStoreFile(QString()), "FzolMain", placement));
    EXPECT_EQ(placement.width, 800);
    EXPECT_EQ(placement.height, 600);

    // Smaller than the minimum, or on no screen: made to fit.
    saveWindowPlacement(propertiesStoreFile(QString()), "FzolMain", {-30000, -30000, 100, 100});
    zolen::MainWindow moved;
    EXPECT_EQ(moved.size(), QSize(740, 560));
    EXPECT_GT(moved.pos().x(), -1000);
}

TEST_F(MainWindowTest, WorkbookAndImportPageMessages)
{
    home.storeLanguage(frenchLanguage);
    writeSettingInt("CURCAI", 4);
    zolen::MainWindow window;
    window.show();
    settle();
    zolen::postPageMessage(&window, zolen::PageMessage::ShowWorkbookPage);
    settle();
    EXPECT_EQ(window.tabs()->currentIndex(), zolen::MainWindow::WorkbookTab);
    zolen::postPageMessage(&window, zolen::PageMessage::ShowImportPage, 1);
    settle();
    EXPECT_EQ(window.tabs()->currentIndex(), zolen::MainWindow::FilesTab);
    // The failed build's warning: the import page's log in its warning colour.
    const auto *log = window.importPage()->findChild<QPlainTextEdit *>("cxMemo1");
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->palette().color(QPalette::Base), QColor(254, 158, 148));
}

// A program folder whose path holds "DemoZolen" (that letter case only) runs the
// demonstration: model 4 without asking or storing it, the sample card below
// the program folder in the start's language, the notice, its generator
// window, and the drive of an earlier normal run kept.
TEST_F(MainWindowTest, DemonstrationFolderChangesExactlyWhatItShould)
{
    const struct {
        const char *folder;
        bool demonstration;
    } cases[] = {{"demozolen", false}, {"Shop/DemoZolen", true}};
    for (const auto &c : cases) {
        const QString folder = home.path(c.folder);
        QDir().mkpath(folder);
        QFile::copy(home.translationFile(), folder + "/Zolen_Tra.ini");
        setProgramFolder(folder);
        home.storeLanguage(dutchLanguage);
        writeSettingInt("CURCAI", 2);
        writeSettingText("flashdrive", "/media/earlier");
        dialogs.asked.clear();
        {
            zolen::MainWindow window;
            EXPECT_TRUE(dialogs.asked.isEmpty()) << c.folder;
            EXPECT_EQ(currentModel, c.demonstration ? 4 : 2) << c.folder;
            EXPECT_EQ(readSettingInt("CURCAI", -1), 2) << c.folder;
            EXPECT_EQ(cardReportFolder, c.demonstration ? "XZ-NL" : "XZ") << c.folder;
            window.show();
            settle();
            zolen::DemoNotice *notice = window.demonstrationNotice();
            EXPECT_EQ(notice->isVisible(), c.demonstration) << c.folder;
            EXPECT_EQ(notice->text(), demoNoticeText());
            EXPECT_TRUE(notice->text().startsWith("Demo")) << notice->text().toStdString(); // Dutch
            if (c.demonstration) { // along the bottom edge, below the tabs
                EXPECT_GE(notice->y(), window.tabs()->y() + window.tabs()->height());
            }

            // Ctrl+Shift+double-click opens the generator window, over the main window.
            bool generatorOpened = false;
            QTimer::singleShot(0, &window, [&] {
                if (auto *generator = qobject_cast<zolen::DemoDataWindow *>(QApplication::activeModalWidget())) {
                    generatorOpened = true;
                    generator->reject();
                }
            });
            QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(5, 5), notice->mapToGlobal(QPointF(5, 5)),
                                    Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
            QCoreApplication::sendEvent(notice, &doubleClick);
            EXPECT_EQ(generatorOpened, c.demonstration) << c.folder;
            window.close();
        }
        EXPECT_EQ(readSettingText("flashdrive", QString()), c.demonstration ? "/media/earlier" : "") << c.folder;
    }
}

// The real windows walked in Dutch: every text they hold is in the translation
// file, the tag rules hold, and a second start collects nothing either.
TEST_F(MainWindowTest, DutchWalkCollectsNoNewTextAndKeepsTheTaggedOnes)
{
    home.storeLanguage(dutchLanguage);
    writeSettingInt("CURCAI", 4);
    options.forcedCardFolder = QString::fromUtf8("/media/u/Łódź");
    const QByteArray translationsBefore = testSupport::readFile(home.translationFile());
    for (int run = 0; run < 2; ++run) {
        zolen::MainWindow window;
        window.show();
        settle();
        QStringList collected;
        for (int i = 0; i < translator.newEntries.count(); ++i)
            collected << translator.newEntries.valueAt(i, QString());
        // The user's folder is shown as typed; nothing else is new.
        EXPECT_EQ(collected, QStringList{options.forcedCardFolder}) << run;
        EXPECT_EQ(window.optionsPage()->folderLabel()->text(), options.forcedCardFolder);
        EXPECT_EQ(window.aboutPage()->nameLabel()->text(), "Zolen");
        EXPECT_EQ(window.versionPanel()->text(), "Zolen v " + shortVersion(QString()));
        EXPECT_EQ(window.optionsPage()->languageLabel()->text(), "Nederlands");
        const QStringList titles = [&] {
            QStringList all;
            for (const QGroupBox *box : window.optionsPage()->findChildren<QGroupBox *>())
                all << box->title();
            return all;
        }();
        EXPECT_TRUE(titles.contains("Taal"));
        EXPECT_TRUE(titles.contains("Kassamodel"));
        EXPECT_EQ(window.optionsPage()->checkBoxFor(&options.journals)->text(), "Journalen");
        window.close();
        translator.currentLanguage = 0;
    }
    EXPECT_EQ(testSupport::readFile(home.translationFile()), translationsBefore);
}

} // namespace
