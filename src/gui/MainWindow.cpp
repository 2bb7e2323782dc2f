#include "MainWindow.h"

#include "AboutPage.h"
#include "Application.h"
#include "DemoDataWindow.h"
#include "DemoNotice.h"
#include "DialogRunner.h"
#include "ImportPage.h"
#include "JournalPage.h"
#include "OptionsPage.h"
#include "PageMessages.h"
#include "RunGuard.h"
#include "ScreenAreas.h"
#include "WindowFonts.h"
#include "WindowSettings.h"
#include "WindowTexts.h"
#include "WorkbookPage.h"

#include "import/DemoMode.h"
#include "localisation/Translator.h"
#include "program/RegisterModels.h"
#include "settings/IniFile.h"
#include "text/Error.h"
#include "text/ProgramFolder.h"
#include "text/ScreenHooks.h"
#include "text/TextHelpers.h"
#include "text/Translate.h"
#include "text/Version.h"
#include "text/Windows1252.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace zolen {

namespace {

const QString placementOwner = QStringLiteral("FzolMain");
const QString saveFolderKey = QStringLiteral("saveDir");
const QString saveTypeKey = QStringLiteral("saveType");
constexpr int savedMessageMilliseconds = 15000;

// The first-start chooser lists the models in this order; it shows the last on top.
constexpr int modelChoiceOrder[] = {4, 3, 2, 1, 5, 7, 6};

} // namespace

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FzolMain"));
    setWindowTitle(QStringLiteral("Zolen"));
    setFont(mainWindowFont());
    setMinimumSize(minimumWidth, minimumHeight);
    resize(724, 568);
    shared.setMainWindow(this);
    RunGuard::instance().refuseRuns(false); // a window closed before this one refused them

    decideDemoMode();
    loadTranslations();
    // The sample card's folder follows the language of this start, fixed for the run.
    settleDemoCardFolder(translator.currentLanguageCode(), windowSettings());
    selectModel();

    pageTabs = new QTabWidget(this);
    pageTabs->setObjectName(QStringLiteral("PGC"));
    pageTabs->setIconSize(QSize(32, 32));
    pageTabs->setUsesScrollButtons(false);
    pageTabs->setDocumentMode(true);
    // The tabs above, the demonstration notice along the bottom edge.
    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(pageTabs, 1);
    setCentralWidget(central);
    addTab(QStringLiteral("Fichiers"), IconName::Files);
    addTab(QStringLiteral("Excel"), IconName::Workbook);
    addTab(QStringLiteral("Journaux"), IconName::Journals);
    addTab(QStringLiteral("Options"), IconName::Options);
    addTab(QStringLiteral("A propos"), IconName::About);
    addTab(QStringLiteral("Terminer"), IconName::Quit);
    pageTabs->setCurrentIndex(FilesTab);

    restorePlacement();

    pages.files = new ImportPage(this);
    placePage(pages.files, FilesTab);
    pages.workbook = new WorkbookPage(this, shared.saveWorkbookAction());
    placePage(pages.workbook, WorkbookTab);
    pages.options = new OptionsPage(this);
    placePage(pages.options, OptionsTab);
    pages.about = new AboutPage;
    placePage(pages.about, AboutTab);
    pages.journals = new JournalPage(this);
    placePage(pages.journals, JournalsTab);
    pageTabs->setTabVisible(JournalsTab, windowSettings().options.journals);
    connect(pages.files, &ImportPage::importRunEnded, pages.journals, &JournalPage::markListOutOfDate);
    connect(&RunGuard::instance(), &RunGuard::busyChanged, this, [this](bool busy) {
        if (!busy)
            runEnded();
    });
    connect(pageTabs, &QTabWidget::currentChanged, this, &MainWindow::tabChosen);

    postPageMessage(this, PageMessage::RefreshAbout);

    versionText = new QLabel(fillFormat(QStringLiteral("Zolen v %s"), {shortVersion(QString())}));
    versionText->setFixedWidth(300);
    modelText = new QLabel(modelName(windowSettings().model));
    for (QLabel *panel : {versionText, modelText})
        panel->setTextFormat(Qt::PlainText);
    statusBar()->addWidget(versionText);
    statusBar()->addWidget(modelText, 1);

    demoNotice = new DemoNotice(central); // hidden outside a demonstration
    column->addWidget(demoNotice);
    connect(demoNotice, &DemoNotice::generatorRequested, this, &MainWindow::openDemoDataWindow);
}

void MainWindow::loadTranslations()
{
    translator.chooser = chooseByButtons;
    translator.offerGerman = false;
    translator.userFileName = userTranslationFile();
    try {
        translator.loadTranslationFile(translationFile(), true, QStringLiteral("Zolen"));
    } catch (...) {
        // The program runs untranslated.
    }
    // Qt's own texts (the file dialog's) in the language of the program's texts: French
    // too, the source language, which Qt's texts are not; French when nothing translates.
    const QString shownLanguage = translator.active ? translator.currentLanguageCode() : QStringLiteral("FR");
    if (qtTexts.load(QStringLiteral("qtbase_") + shownLanguage.toLower(),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);
    QCoreApplication::installTranslator(&fileTypeTexts);
}

void MainWindow::selectModel()
{
    RunSettings &settings = windowSettings();
    settings.model = loadCurrentModel();
    forceDemoModel(settings);
    if (!modelName(settings.model).isEmpty())
        return;
    QStringList names;
    QList<int> values;
    for (int model : modelChoiceOrder) {
        names << modelName(model);
        values << model;
    }
    settings.model = chooseByButtons(translate(QStringLiteral("Sélectionner le modèle de caisse")), names, values);
    Application::reportingErrors([&] { saveCurrentModel(settings.model); });
}

QWidget *MainWindow::addTab(const QString &caption, IconName icon)
{
    auto *sheet = new QWidget;
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    pageTabs->addTab(sheet, shared.icon(icon), caption);
    return sheet;
}

void MainWindow::placePage(QWidget *page, Tab tab)
{
    pageTabs->widget(tab)->layout()->addWidget(page);
}

void MainWindow::restorePlacement()
{
    WindowPlacement placement;
    try {
        if (loadWindowPlacement(propertiesStoreFile(QString()), placementOwner, placement)) {
            move(placement.left, placement.top);
            resize(qMax(placement.width, minimumWidth), qMax(placement.height, minimumHeight));
        }
    } catch (...) {
        // The window keeps its design placement.
    }
    keepOnScreen();
}

// The whole frame on one screen's available area, shrunk to it when needed: on a
// screen smaller than the usual minimum, the minimum gives way.
void MainWindow::keepOnScreen()
{
    if (isMaximized() || isFullScreen())
        return;
    const QRect frame = frameGeometry();
    const QRect fitted = fitIntoScreenArea(frame, availableScreenAreas());
    if (fitted == frame)
        return;
    const QSize client = fitted.size() - (frame.size() - size());
    setMinimumSize(QSize(minimumWidth, minimumHeight).boundedTo(client));
    resize(client);
    // A window placed by nobody is placed by the window manager, on a screen.
    if (testAttribute(Qt::WA_Moved))
        move(fitted.topLeft());
}

// The frame is known only once the window is shown, under a window manager only once it
// has framed the window: fit the whole frame as soon as it is known, once.
void MainWindow::fitFrameOnceKnown()
{
    if (frameFitted || !isVisible() || frameGeometry() == geometry())
        return;
    frameFitted = true;
    keepOnScreen();
}

void MainWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    fitFrameOnceKnown();
}

void MainWindow::storePlacement()
{
    // The normal placement, so that a maximised window comes back at its normal place and size;
    // as for a normal window, the left and top of its frame.
    const bool normal = !isMaximized() && !isFullScreen();
    const QRect client = normal ? geometry() : normalGeometry();
    const QPoint corner = client.topLeft() - (geometry().topLeft() - pos());
    saveWindowPlacement(propertiesStoreFile(QString()), placementOwner,
                        {corner.x(), corner.y(), client.width(), client.height()});
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    fitFrameOnceKnown();
    // Once, from the first show: it runs before the loop handles 1045 and 1046.
    if (firstActivate)
        firstActivation();
}

void MainWindow::firstActivation()
{
    firstActivate = false;
    pages.files->start();
    pages.workbook->start();
    pages.options->start();
    pages.about->showAbout();
    pages.journals->start();
    try {
        translateWindow(this);
        for (QWidget *page : std::initializer_list<QWidget *>{pages.files, pages.workbook, pages.options, pages.about,
                                                              pages.journals})
            translatePage(page);
        shared.translateActions();
    } catch (...) {
        // The rest of the translation is skipped; the card is still looked for.
    }
    postPageMessage(pages.files, PageMessage::Scan);
}

void MainWindow::tabChosen(int index)
{
    if (index == QuitTab) {
        // No veto in a tab widget: the previous tab comes back, and the question
        // waits until the tab bar's own handling is over.
        const QSignalBlocker blocker(pageTabs);
        pageTabs->setCurrentIndex(shownTab);
        QMetaObject::invokeMethod(this, &MainWindow::askQuit, Qt::QueuedConnection);
        return;
    }
    shownTab = index;
    if (index == JournalsTab)
        postPageMessage(pages.journals, PageMessage::Scan);
    if (index == WorkbookTab && pages.workbook->isOutOfDate())
        postPageMessage(pages.workbook, PageMessage::BuildWorkbook, 1);
}

void MainWindow::askQuit()
{
    if (askYesNo(translate(QStringLiteral("Zolen")), translate(QStringLiteral("Quitter Zolen ?"))))
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void MainWindow::runEnded()
{
    if (closeAfterRun)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    else if (saveAfterRun)
        postPageMessage(this, PageMessage::SaveWorkbook);
    saveAfterRun = false;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Closing inside a run would free what the run still uses: it ends first, and
    // nothing new starts meanwhile.
    if (RunGuard::instance().isBusy()) {
        event->ignore();
        closeAfterRun = true;
        RunGuard::instance().refuseRuns(true);
        statusBar()->showMessage(translate(QStringLiteral("Zolen termine le travail en cours…")));
        return;
    }
    closeAfterRun = false;
    // The pages write to the same file: when it refuses, the user hears it once.
    QStringList failures;
    const auto saving = [&failures](const std::function<void()> &save) {
        try {
            save();
        } catch (...) {
            const QString message = Application::currentErrorMessage();
            if (!failures.contains(message))
                failures << message;
        }
    };
    saving([this] { storePlacement(); });
    saving([this] { pages.files->saveSettings(); });
    saving([this] { pages.workbook->saveSettings(); });
    saving([this] { pages.options->saveSettings(); });
    saving([this] { pages.journals->saveSettings(); });
    saving([] { saveOptions(windowSettings().options); });
    saving([] { translator.saveNewTexts(); });
    // While the window is still on screen, and in its language.
    if (!failures.isEmpty())
        Application::reportError(failures.join(u'\n'));
    translator.closeTranslations();
    event->accept();
}

bool MainWindow::event(QEvent *event)
{
    if (event->type() < QEvent::User || event->type() > QEvent::MaxUser)
        return QMainWindow::event(event);
    const auto *message = dynamic_cast<PageMessageEvent *>(event);
    if (!message)
        return QMainWindow::event(event);
    switch (message->message()) {
    case PageMessage::ShowWorkbookPage:
        showWorkbookPage(message->argument());
        return true;
    case PageMessage::SaveWorkbook:
        saveWorkbook();
        return true;
    case PageMessage::RefreshAbout:
        refreshAbout();
        return true;
    case PageMessage::ShowImportPage:
        showImportPage(message->argument());
        return true;
    case PageMessage::OptionsChanged:
        optionsChanged();
        return true;
    default:
        return QMainWindow::event(event);
    }
}

void MainWindow::showWorkbookPage(int jump)
{
    // The user who has gone to another tab meanwhile stays there.
    if (jump == 1 || pageTabs->currentIndex() == FilesTab)
        pageTabs->setCurrentIndex(WorkbookTab);
    postPageMessage(pages.workbook, PageMessage::BuildWorkbook, 0);
}

void MainWindow::saveWorkbook()
{
    // A request that comes in while a build runs is dropped: the book is half made.
    if (RunGuard::instance().isBusy())
        return;
    // A book that no longer follows the options is made again first.
    if (pages.workbook->isOutOfDate()) {
        saveAfterRun = true;
        postPageMessage(pages.workbook, PageMessage::BuildWorkbook, 1);
        return;
    }
    const Workbook &book = pages.workbook->workbook();
    if (sheetCountOf(book) == 0) {
        showError(translate(QStringLiteral("Le classeur ne contient aucune feuille à enregistrer.")));
        return;
    }
    const QString folder = readSettingText(saveFolderKey, programFolder());
    // The Excel 97-2003 file first, the workbook's own type; the type chosen last is offered first.
    const QList<SaveFileType> types{
        {translate(QStringLiteral("Fichiers Excel")) + QStringLiteral(" 97-2003"), QStringLiteral("xls")},
        {translate(QStringLiteral("Fichiers Excel")), QStringLiteral("xlsx")}};
    int type = readSettingText(saveTypeKey, QString()) == types[1].suffix ? 1 : 0;
    const QString month = pages.workbook->chosenMonthName();
    const QString proposed = (month.isEmpty() ? QStringLiteral("Zolen.") : QStringLiteral("Zolen %1.").arg(month))
                             + types[type].suffix;
    const QString file = dialogRunner().saveFileName(this, translate(QStringLiteral("Sauver le fichier Excel")),
                                                     QDir(folder).filePath(proposed), types, type);
    if (file.isEmpty())
        return;
    // A folder the settings file cannot hold would come back as another one.
    const QString chosenFolder = QFileInfo(file).absolutePath();
    if (fitsWindows1252(chosenFolder))
        Application::reportingErrors([&] { writeSettingText(saveFolderKey, chosenFolder); });
    Application::reportingErrors([&] { writeSettingText(saveTypeKey, types.value(type, types[0]).suffix); });
    // A big month takes a while to save: written as a run, the window stays alive, and
    // builds that would change the book wait for it.
    const auto failure = std::make_shared<QString>();
    pushHourglass();
    const bool started = RunGuard::instance().start(
        this,
        [&book, file, failure] {
            try {
                zolen::saveWorkbook(book, file);
            } catch (const Error &error) {
                *failure = error.message();
            }
        },
        [this, file, failure] {
            popCursor();
            if (!failure->isEmpty())
                showError(*failure);
            else
                statusBar()->showMessage(
                    fillFormat(translate(QStringLiteral("Fichier enregistré: %s")), {QFileInfo(file).fileName()}),
                    savedMessageMilliseconds);
        });
    if (!started)
        popCursor();
}

void MainWindow::refreshAbout()
{
    pageTabs->setTabText(AboutTab, translate(QStringLiteral("A propos")) + QStringLiteral(" ..."));
    pages.about->showAbout();
}

void MainWindow::showImportPage(int warning)
{
    pageTabs->setCurrentIndex(FilesTab);
    if (warning == 1)
        pages.files->showWarning();
}

void MainWindow::optionsChanged()
{
    pageTabs->setTabVisible(JournalsTab, windowSettings().options.journals);
}

void MainWindow::openDemoDataWindow()
{
    DemoDataWindow window(this);
    window.exec();
}

} // namespace zolen
