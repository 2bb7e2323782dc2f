// The main window headless: first start, tabs, messages, save, close query.
#include "gui/MainWindow.h"

#include "CardFixtures.h"
#include "TestSupport.h"
#include "WindowTestSupport.h"

#include "gui/AboutPage.h"
#include "gui/DemoDataWindow.h"
#include "gui/DemoNotice.h"
#include "gui/ImportPage.h"
#include "gui/JournalPage.h"
#include "gui/OptionsPage.h"
#include "gui/PageMessages.h"
#include "gui/RunGuard.h"
#include "gui/ScreenAreas.h"
#include "gui/WorkbookPage.h"
#include "import/DemoMode.h"
#include "program/StoreFolders.h"
#include "text/TextHelpers.h"
#include "text/Version.h"
#include "xls/Workbook.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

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

// Lets the posted messages and queued calls run, and the runs they start end.
void settle()
{
    QElapsedTimer timer;
    timer.start();
    for (int quiet = 0; quiet < 2 && timer.elapsed() < 60000;) {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        if (RunGuard::instance().isBusy()) {
            quiet = 0;
            QThread::msleep(1);
        } else {
            ++quiet;
        }
    }
}

// A run of the worker that waits until released: the window is busy meanwhile.
class HeldRun {
public:
    HeldRun()
    {
        // The worker holds the flag too: it may look at it once more after this object has gone.
        EXPECT_TRUE(RunGuard::instance().start(&owner, [released = released] {
            while (!*released)
                QThread::msleep(1);
        }, [] {}));
    }
    ~HeldRun() { release(); }
    void release() { *released = true; }

private:
    QObject owner;
    std::shared_ptr<std::atomic<bool>> released = std::make_shared<std::atomic<bool>>(false);
};

bool waitUntil(const std::function<bool()> &done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

// Screens of the given areas for one test, the real ones afterwards.
struct ScopedScreenAreas {
    explicit ScopedScreenAreas(const QList<QRect> &areas) { zolen::setScreenAreas(areas); }
    ~ScopedScreenAreas() { zolen::setScreenAreas({}); }
};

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
                                     "VR1/2/70-00 (Belgisch, zonder FDM)|VR Android|SE-S100");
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
        EXPECT_EQ(windowSettings().model, c.afterwards) << c.stored;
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
    windowSettings().options = loadOptions();
    zolen::MainWindow window;
    window.show();
    settle();
    EXPECT_FALSE(window.tabs()->isTabVisible(zolen::MainWindow::JournalsTab));
    QCheckBox *journals = window.optionsPage()->checkBoxFor(&windowSettings().options.journals);
    ASSERT_NE(journals, nullptr);
    for (bool on : {true, false, true}) {
        journals->setChecked(on);
        settle();
        EXPECT_EQ(windowSettings().options.journals, on);
        EXPECT_EQ(window.tabs()->isTabVisible(zolen::MainWindow::JournalsTab), on);
    }
    // The model chosen there is stored, the status bar keeps the start's.
    windowTest::chooseInList(window.optionsPage()->modelList(), 6);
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
        HeldRun build;
        zolen::postPageMessage(&window, zolen::PageMessage::SaveWorkbook);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(dialogs.asked.size(), 1);
    }
    settle();

    QDir(home.path()).mkpath("saved");
    const QString first = home.path("saved/mars.xls");
    dialogs.saveFiles = {first, QString()};
    // Written as a run: the window goes on while the file is written.
    QList<bool> busy;
    const QMetaObject::Connection watch =
        QObject::connect(&RunGuard::instance(), &RunGuard::busyChanged, [&](bool isBusy) { busy.append(isBusy); });
    save();
    QObject::disconnect(watch);
    EXPECT_EQ(busy, QList<bool>({true, false}));
    // The saved file's name confirmed in the status bar; a cancelled dialog leaves it.
    EXPECT_EQ(window.statusBar()->currentMessage(), QString::fromUtf8("Fichier enregistré: mars.xls"));
    save();
    EXPECT_EQ(window.statusBar()->currentMessage(), QString::fromUtf8("Fichier enregistré: mars.xls"));
    EXPECT_EQ(dialogs.saveFolders, (QStringList{home.path(), home.path("saved")}));
    // The month's name proposed, in the form the user sees in the month list.
    EXPECT_EQ(dialogs.proposedNames, (QStringList{"Zolen 2013-09.xls", "Zolen 2013-09.xls"}));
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
// save, also after a restart, the name proposed in that type, and the file is written in
// the type of its name.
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
    // The name proposed carries the suffix of the type offered.
    EXPECT_EQ(dialogs.proposedNames, QStringList({"Zolen 2013-09.xls", "Zolen 2013-09.xlsx", "Zolen 2013-09.xlsx",
                                                  "Zolen 2013-09.xls"}));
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
        HeldRun import; // an import or a build going on
        EXPECT_FALSE(window.close());
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(window.closeWaiting());
        EXPECT_EQ(window.statusBar()->currentMessage(), "Zolen termine le travail en cours…");
        EXPECT_FALSE(QFile::exists(propertiesStoreFile(QString())));
        // New requests are refused meanwhile, also once the run has ended.
        zolen::postPageMessage(window.workbookPage(), zolen::PageMessage::BuildWorkbook, 0);
        QCoreApplication::sendPostedEvents();
        EXPECT_FALSE(RunGuard::instance().mayStart());
    }
    EXPECT_TRUE(waitUntil([&] { return !window.isVisible(); }));
    EXPECT_TRUE(QFile::exists(propertiesStoreFile(QString())));
    EXPECT_FALSE(RunGuard::instance().isBusy());
    EXPECT_TRUE(window.workbookPage()->findChild<QAction *>("actRelire")->isVisible()); // no build began
}

// Every page, and the option flags, write their settings at close; when the file cannot take
// them the user hears it once, in the window's language, while the window is still on
// screen, and the window then closes.
TEST_F(MainWindowTest, SettingsThatCannotBeWrittenAtCloseAreReportedOnceAndTheWindowCloses)
{
    const struct {
        int language;
        const char *words;
    } cases[] = {{frenchLanguage, "Impossible d'écrire le fichier %s"}, {dutchLanguage, "Kan het bestand %s niet schrijven"}};
    for (const auto &c : cases) {
        home.storeLanguage(c.language);
        translator.currentLanguage = 0;
        QFile::remove(programIniFile());
        writeSettingInt("CURCAI", 4);
        zolen::MainWindow window;
        window.show();
        settle();
        dialogs.asked.clear();
        bool shownOverTheWindow = false;
        dialogs.onMessage = [&] { shownOverTheWindow = window.isVisible() && translator.active == (c.language != frenchLanguage); };
        QFile::remove(programIniFile());
        QDir().mkpath(programIniFile()); // a folder in the file's place
        EXPECT_TRUE(window.close());
        EXPECT_FALSE(window.isVisible());
        ASSERT_EQ(dialogs.kinds(), QStringList{"error"});
        EXPECT_EQ(dialogs.asked[0].text, fillFormat(QString::fromUtf8(c.words), {programIniFile()}));
        EXPECT_TRUE(shownOverTheWindow);
        dialogs.onMessage = nullptr;
        QDir().rmdir(programIniFile());
    }
}

// The option flags are written by the close itself, not after the window has gone.
TEST_F(MainWindowTest, CloseWritesTheOptionFlags)
{
    home.storeLanguage(frenchLanguage);
    writeSettingInt("CURCAI", 4);
    zolen::MainWindow window;
    window.show();
    settle();
    bool &flag = windowSettings().options.includeXReports;
    flag = !flag;
    const bool wanted = flag;
    EXPECT_TRUE(window.close());
    EXPECT_EQ(loadOptions().includeXReports, wanted);
}

// Qt's own texts (the file dialog's) are in the language of the program's texts, French
// included, which is the program's source language but not Qt's.
TEST_F(MainWindowTest, QtTextsFollowTheChosenLanguage)
{
    const struct {
        int language;
        const char *cancel;
        const char *folder; // the file list's type of a folder
    } cases[] = {{frenchLanguage, "Annuler", "Dossier"},
                 {dutchLanguage, "Annuleren", "Map"},
                 {germanLanguage, "Abbrechen", "Ordner"}};
    writeSettingInt("CURCAI", 4);
    for (const auto &c : cases) {
        home.storeLanguage(c.language);
        translator.currentLanguage = 0;
        {
            zolen::MainWindow window;
            EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), c.cancel) << c.language;
            EXPECT_EQ(QFileIconProvider().type(QFileInfo(home.path())), c.folder) << c.language;
        }
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel"); // gone with its window
    }
}

// The notice of the forced folder: translated where it is set, the folder left alone.
TEST_F(MainWindowTest, FolderLabelTranslatesOnlyItsOwnNotice)
{
    home.storeLanguage(dutchLanguage);
    writeSettingInt("CURCAI", 4);
    windowSettings().options.forcedCardFolder.clear();
    zolen::MainWindow window;
    window.show();
    settle();
    EXPECT_EQ(window.optionsPage()->folderLabel()->text(), "Niet ingesteld: de standaardwaarde wordt gebruikt");
    EXPECT_EQ(translator.newEntries.count(), 0);
}

TEST_F(MainWindowTest, PlacementComesBackAtTheNextStart)
{
    home.storeLanguage(frenchLanguage);
    writeSettingInt("CURCAI", 4);
    const ScopedScreenAreas screens({QRect(0, 0, 1920, 1080)});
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

    // A window closed maximised comes back where and as large as it was before.
    {
        zolen::MainWindow window;
        window.show();
        settle();
        const QRect normal = window.frameGeometry();
        window.showMaximized();
        settle();
        ASSERT_TRUE(window.isMaximized());
        ASSERT_NE(window.frameGeometry(), normal);
        window.close();
        zolen::MainWindow again;
        again.show();
        settle();
        EXPECT_EQ(again.frameGeometry(), normal);
    }

    // Smaller than the minimum, or on no screen: made to fit.
    saveWindowPlacement(propertiesStoreFile(QString()), "FzolMain", {-30000, -30000, 100, 100});
    zolen::MainWindow moved;
    EXPECT_EQ(moved.size(), QSize(740, 560));
    EXPECT_EQ(moved.pos(), QPoint(0, 0));
}

// Whatever was stored, the whole frame comes back on a screen: moved onto the
// one that holds most of it, shrunk to its free area when larger, even below
// the usual minimum on a small screen.
TEST_F(MainWindowTest, WholeFrameReopensOnAScreen)
{
    home.storeLanguage(frenchLanguage);
    writeSettingInt("CURCAI", 4);
    const QRect small(0, 0, 740, 560);
    const QRect right(1920, 0, 1280, 800);
    const ScopedScreenAreas screens({QRect(0, 0, 1920, 1050), right, small});
    const struct {
        QList<QRect> screens;
        QRect stored;
        QRect area; // where the frame must lie
        QSize size; // the window's size afterwards, when it must be exactly that
    } cases[] = {
        {{small}, {269, 103, 740, 560}, small, {}},
        {{small}, {0, 0, 1280, 800}, small, {}},
        {{QRect(0, 0, 1920, 1050), right}, {2900, 500, 900, 600}, right, {900, 600}},
        {{QRect(0, 0, 1920, 1050), right}, {1800, 100, 1200, 700}, right, {1200, 700}},
    };
    for (const auto &c : cases) {
        zolen::setScreenAreas(c.screens);
        saveWindowPlacement(propertiesStoreFile(QString()), "FzolMain",
                            {c.stored.x(), c.stored.y(), c.stored.width(), c.stored.height()});
        zolen::MainWindow window;
        window.show();
        settle();
        EXPECT_TRUE(c.area.contains(window.frameGeometry())) << c.stored.x() << "," << c.stored.y();
        if (c.size.isValid()) {
            EXPECT_EQ(window.size(), c.size) << c.stored.x();
        }
        // The status bar, at the bottom, is on screen.
        const QRect status(window.statusBar()->mapToGlobal(QPoint(0, 0)), window.statusBar()->size());
        EXPECT_TRUE(c.area.contains(status)) << c.stored.x() << "," << c.stored.y();
        window.close();
    }
}

// A session that never shows the journals page keeps the widths it read; shown
// at the next start, the page has them.
TEST_F(MainWindowTest, JournalWidthsSurviveASessionThatNeverShowedThem)
{
    home.storeLanguage(frenchLanguage);
    writeSettingInt("CURCAI", 4);
    writeSettingInt("jnx1", 210);
    writeSettingInt("jnx2", 480);
    {
        zolen::MainWindow window;
        window.show();
        settle();
        window.close();
    }
    EXPECT_EQ(readSettingInt("jnx1", 0), 210);
    EXPECT_EQ(readSettingInt("jnx2", 0), 480);
    zolen::MainWindow again;
    again.show();
    settle();
    again.tabs()->setCurrentIndex(zolen::MainWindow::JournalsTab);
    settle();
    const auto *splitter = again.journalPage()->findChild<QSplitter *>();
    ASSERT_NE(splitter, nullptr);
    EXPECT_EQ(splitter->sizes().value(0), 210);
    const auto *text = again.journalPage()->findChild<QPlainTextEdit *>("cxMemo1");
    EXPECT_GE(text->width(), 40 * text->fontMetrics().horizontalAdvance(QLatin1Char('0')));
}

// In a large window the import log and the journal text take the room there is.
TEST_F(MainWindowTest, LogAndJournalGrowWithTheWindow)
{
    home.storeLanguage(frenchLanguage);
    writeSettingInt("CURCAI", 4);
    const ScopedScreenAreas screens({QRect(0, 0, 1920, 1080)});
    zolen::MainWindow window;
    window.resize(1280, 800);
    window.show();
    settle();
    const auto *log = window.importPage()->findChild<QPlainTextEdit *>("cxMemo1");
    EXPECT_GT(log->width(), 1280 * 9 / 10);
    window.tabs()->setCurrentIndex(zolen::MainWindow::JournalsTab);
    settle();
    const auto *text = window.journalPage()->findChild<QPlainTextEdit *>("cxMemo1");
    const int rightEdge = text->mapTo(window.journalPage(), QPoint(text->width(), 0)).x();
    EXPECT_GE(rightEdge, window.journalPage()->width() - 10);
    EXPECT_GT(text->width(), 1280 / 2);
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
            EXPECT_EQ(windowSettings().model, c.demonstration ? 4 : 2) << c.folder;
            EXPECT_EQ(readSettingInt("CURCAI", -1), 2) << c.folder;
            EXPECT_EQ(windowSettings().cardReportFolder, c.demonstration ? "XZ-NL" : "XZ") << c.folder;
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
    writeSettingInt("CURCAI", 5);
    // A folder the translation file could hold: it would be kept there if it were collected.
    windowSettings().options.forcedCardFolder = QString::fromUtf8("/media/u/Carte été");
    const QByteArray translationsBefore = testSupport::readFile(home.translationFile());
    for (int run = 0; run < 2; ++run) {
        zolen::MainWindow window;
        window.show();
        settle();
        QStringList collected;
        for (int i = 0; i < translator.newEntries.count(); ++i)
            collected << translator.newEntries.valueAt(i, QString());
        // The user's folder is data, shown as typed: nothing is new.
        EXPECT_EQ(collected, QStringList{}) << run;
        EXPECT_EQ(window.optionsPage()->folderLabel()->text(), windowSettings().options.forcedCardFolder);
        // Texts the walk does not reach, translated where they are set.
        EXPECT_EQ(window.workbookPage()->findChild<QAction *>("actRelire")->toolTip(), "Jaren / maanden zoeken");
        EXPECT_EQ(window.modelPanel()->text(), "VR1/2/70-00 (Belgisch, zonder FDM)");
        EXPECT_EQ(window.optionsPage()->findChild<QComboBox *>("cbCaisse")->currentText(),
                  "VR1/2/70-00 (Belgisch, zonder FDM)");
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
        EXPECT_EQ(window.optionsPage()->checkBoxFor(&windowSettings().options.journals)->text(), "Journalen");
        window.close();
        translator.currentLanguage = 0;
    }
    EXPECT_EQ(testSupport::readFile(home.translationFile()), translationsBefore);
}

} // namespace

namespace {

// A spreadsheet register's card: the import at start reads its workbook through the
// reader program, which the tests hold to keep the run going while the user acts.
class RunInTheWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        home.storeLanguage(frenchLanguage);
        cardFixtures::writeRegisterWorkbook(card.filePath("pos/export/xz0001.xls"), "RAPPORT 15/03/2015",
                                            {{"Z 11 FONCTIONS"}, {"CAFE", "2", "3"}, {"Z 14 PLU"}, {"THE", "1", "2"}});
        setVolumeSource(&volumes);
    }
    void TearDown() override { setVolumeSource(nullptr); }
    // A fresh start's settings: model 5, every option at its default.
    void freshStart()
    {
        QDir(home.path("DataXZ")).removeRecursively();
        QFile::remove(programIniFile());
        QFile::remove(home.path("Zolen-D.txt"));
        writeSettingInt("CURCAI", 5);
        windowSettings() = RunSettings();
        windowSettings().options = loadOptions();
    }
    static QStringList sheetsOf(const Workbook &book)
    {
        QStringList captions;
        for (int i = 0; i < sheetCountOf(book); ++i)
            captions << captionOf(sheetAt(book, i));
        return captions;
    }
    static QCheckBox *box(zolen::MainWindow &window, const bool &flag)
    {
        return window.optionsPage()->checkBoxFor(&flag);
    }
    // A tick or untick with the keyboard.
    static void toggle(zolen::MainWindow &window, const bool &flag) { QTest::keyClick(box(window, flag), Qt::Key_Space); }

    QTemporaryDir card;
    FixedVolumes volumes{{{card.path(), true}}};
};

// What the user changes while the import found at start runs: the window takes it at
// once, the next run (the build that follows) reads it, the end of the run undoes
// nothing, and the settings file gets it at close.
TEST_F(RunInTheWindowTest, OptionChangedDuringARunIsNeverLost)
{
    const RunSettings defaults;
    const QString folder = "\\CASIO\\export\\";
    const QStringList both{"FONCTIONS", "ARTICLES PLU"};
    const struct {
        const char *name;
        std::function<void(zolen::MainWindow &)> act;
        bool plu;
        int model;
        bool journals;
        QString folder;
        QStringList sheets; // of the build that follows the import
    } rows[] = {
        {"PLU off", [&](zolen::MainWindow &w) { toggle(w, windowSettings().options.pluItems); },
         false, 5, true, "", {"FONCTIONS"}},
        {"PLU off and on again",
         [&](zolen::MainWindow &w) {
             toggle(w, windowSettings().options.pluItems);
             toggle(w, windowSettings().options.pluItems);
         },
         true, 5, true, "", both},
        // Model 4 reads other files: the month then holds none of its reports.
        {"model 5 to 4", [](zolen::MainWindow &w) { windowTest::chooseInList(w.optionsPage()->modelList(), 3); },
         true, 4, true, "", {}},
        {"model 5 to 4 and back",
         [](zolen::MainWindow &w) {
             windowTest::chooseInList(w.optionsPage()->modelList(), 3);
             windowTest::chooseInList(w.optionsPage()->modelList(), 4);
         },
         true, 5, true, "", both},
        {"journals off",
         [&](zolen::MainWindow &w) {
             toggle(w, windowSettings().options.journals);
             QCoreApplication::sendPostedEvents(); // the options page's message, not the run's end
             EXPECT_FALSE(w.tabs()->isTabVisible(zolen::MainWindow::JournalsTab));
         },
         true, 5, false, "", both},
        {"card folder",
         [&](zolen::MainWindow &w) {
             dialogs.texts = {folder};
             w.optionsPage()->findChild<QPushButton *>("cxButton2")->click();
         },
         true, 5, true, folder, both},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        freshStart();
        testSupport::HeldWorkbookReader reader;
        zolen::MainWindow window;
        window.show();
        ASSERT_TRUE(reader.waitUntilHeld());
        window.tabs()->setCurrentIndex(zolen::MainWindow::OptionsTab);
        row.act(window);
        EXPECT_TRUE(RunGuard::instance().isBusy()); // all of it during the run
        reader.release();
        settle();

        // The page, the window's state and the next run.
        EXPECT_EQ(box(window, windowSettings().options.pluItems)->isChecked(), row.plu);
        EXPECT_EQ(box(window, windowSettings().options.journals)->isChecked(), row.journals);
        EXPECT_EQ(window.optionsPage()->modelList()->currentIndex(), row.model - 1);
        EXPECT_EQ(windowSettings().options.pluItems, row.plu);
        EXPECT_EQ(windowSettings().options.journals, row.journals);
        EXPECT_EQ(windowSettings().options.forcedCardFolder, row.folder);
        EXPECT_EQ(windowSettings().model, row.model);
        EXPECT_EQ(window.tabs()->isTabVisible(zolen::MainWindow::JournalsTab), row.journals);
        // The import found at start shows its workbook, though the user went elsewhere.
        EXPECT_EQ(window.tabs()->currentIndex(), zolen::MainWindow::WorkbookTab);
        EXPECT_EQ(sheetsOf(window.workbookPage()->workbook()), row.sheets);
        // The next detection looks in the folder of now.
        zolen::postPageMessage(window.importPage(), zolen::PageMessage::Scan);
        settle();
        const QString log = window.importPage()->findChild<QPlainTextEdit *>("cxMemo1")->toPlainText();
        EXPECT_EQ(log.contains("n'a pas trouvé la carte flash"), !row.folder.isEmpty() || row.model == 4);

        // At close, as the program writes them after its window.
        window.close();
        saveOptions(windowSettings().options);
        EXPECT_EQ(readSettingBool("use004", !row.plu), row.plu);
        EXPECT_EQ(readSettingBool("use048", !row.journals), row.journals);
        EXPECT_EQ(readSettingText("FORCEDDIR", "?"), row.folder);
        EXPECT_EQ(readSettingInt("CURCAI", -1), row.model);
    }
}

// A manual import ends with its workbook built; the tab changes only when the user
// is still on the import page.
TEST_F(RunInTheWindowTest, ImportShowsItsWorkbookOnlyFromTheImportPage)
{
    freshStart();
    writeSettingBool("autoImport", false);
    windowSettings().options = loadOptions();
    zolen::MainWindow window;
    window.show();
    settle();
    const auto *log = window.importPage()->findChild<QPlainTextEdit *>("cxMemo1");
    for (const int stayOn : {int(zolen::MainWindow::FilesTab), int(zolen::MainWindow::AboutTab)}) {
        testSupport::HeldWorkbookReader reader;
        window.tabs()->setCurrentIndex(zolen::MainWindow::FilesTab);
        window.importPage()->findChild<QAction *>("actImport")->trigger();
        ASSERT_TRUE(reader.waitUntilHeld());
        window.tabs()->setCurrentIndex(stayOn);
        reader.release();
        settle();
        EXPECT_EQ(window.tabs()->currentIndex(),
                  stayOn == zolen::MainWindow::FilesTab ? int(zolen::MainWindow::WorkbookTab) : stayOn);
        EXPECT_EQ(sheetsOf(window.workbookPage()->workbook()), (QStringList{"FONCTIONS", "ARTICLES PLU"}));
        EXPECT_TRUE(log->toPlainText().endsWith(" - Zolen a trouvé des données du 15-03-15 au 15-03-15"));
    }
}

// Anything a build reads puts the book out of date: it is made again when the "Excel"
// tab is shown next, and before a save.
TEST_F(RunInTheWindowTest, WorkbookFollowsTheOptionsWhenShownAndBeforeASave)
{
    freshStart();
    zolen::MainWindow window;
    window.show();
    settle();
    const QStringList both{"FONCTIONS", "ARTICLES PLU"};
    ASSERT_EQ(sheetsOf(window.workbookPage()->workbook()), both);
    Options &options = windowSettings().options;
    const struct {
        const bool &flag;
        bool read;
    } flags[] = {{options.pluItems, true},   {options.functions, true},  {options.showZeros, true},
                 {options.allLines, true},   {options.includeXReports, true}, {options.journals, false},
                 {options.autoImport, false}};
    window.tabs()->setCurrentIndex(zolen::MainWindow::OptionsTab);
    for (const auto &f : flags) {
        toggle(window, f.flag);
        EXPECT_EQ(window.workbookPage()->isOutOfDate(), f.read) << box(window, f.flag)->text().toStdString();
        toggle(window, f.flag);
        EXPECT_FALSE(window.workbookPage()->isOutOfDate());
    }
    windowTest::chooseInList(window.optionsPage()->modelList(), 6);
    EXPECT_TRUE(window.workbookPage()->isOutOfDate());
    windowTest::chooseInList(window.optionsPage()->modelList(), 4);

    toggle(window, options.pluItems);
    settle();
    EXPECT_EQ(sheetsOf(window.workbookPage()->workbook()), both); // not shown yet
    window.tabs()->setCurrentIndex(zolen::MainWindow::WorkbookTab);
    settle();
    EXPECT_EQ(sheetsOf(window.workbookPage()->workbook()), QStringList{"FONCTIONS"});

    window.tabs()->setCurrentIndex(zolen::MainWindow::OptionsTab);
    toggle(window, options.pluItems);
    const QString saved = home.path("mars.xls");
    dialogs.saveFiles = {saved};
    zolen::postPageMessage(&window, zolen::PageMessage::SaveWorkbook);
    settle();
    Workbook loaded;
    loadWorkbook(loaded, saved);
    EXPECT_EQ(sheetsOf(loaded), both);
}

} // namespace
