/*
 * Shows the drive list, the log and the progress bars, and steers card, which detects, searches
 * and imports. A change of drive, "Relire" and, with automatic import on, a card plugged in post
 * Scan to the page itself; event turns that into detectCard, and StartImport into importFiles. A
 * message that comes during a run waits in deferred. Imports go through RunGuard, after which
 * importDone shows the outcome and asks the main window for the workbook page. start must come
 * first: it fills the list, prepares card and connects the log.
 */
#include "ImportPage.h"

#include "ActionButton.h"
#include "RunGuard.h"
#include "WindowSettings.h"

#include "import/DemoMode.h"
#include "import/VolumeWatch.h"
#include "import/Volumes.h"
#include "program/ActivityLog.h"
#include "settings/IniFile.h"
#include "text/TextHelpers.h"
#include "text/Translate.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QVBoxLayout>

namespace zolen {

namespace {

const QColor warningColour(254, 158, 148);

QAction *newAction(QWidget *owner, const char *name, const QString &caption, bool visible)
{
    auto *action = new QAction(caption, owner);
    action->setObjectName(QString::fromLatin1(name));
    action->setVisible(visible);
    return action;
}

} // namespace

ImportPage::ImportPage(QObject *mainWindow, QWidget *parent) : QWidget(parent), mainWindow(mainWindow)
{
    panel = new QGroupBox(this);
    panel->setObjectName("cxGroupBox1");
    auto *caption = new QLabel(QStringLiteral("La carte flash se trouve dans le disque: "), panel);
    caption->setObjectName("cxLabel1");
    driveList = new QComboBox(panel);
    driveList->setObjectName("cbFlashDrive");
    QFont bold = driveList->font();
    bold.setBold(true);
    driveList->setFont(bold);
    driveList->setMinimumContentsLength(12);

    // Until a card has been looked for, only reading is offered; showCoreState then sets the
    // visibility by the outcome.
    continueAction = newAction(this, "actNoFlash", QStringLiteral("Continuer sans lire la carte flash"), false);
    importAction = newAction(this, "actImport", QStringLiteral("Lire les fichiers de la carte flash"), true);
    rereadAction = newAction(this, "actRelire", QStringLiteral("Relire"), false);
    searchAction = newAction(this, "actSearch", QStringLiteral("Chercher"), false);

    log = new QPlainTextEdit(panel);
    log->setObjectName("cxMemo1");
    log->setReadOnly(true);
    log->setLineWrapMode(QPlainTextEdit::NoWrap);
    log->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    log->setProperty("tag", 99); // the log's lines are translated when written

    auto *actions = new QGroupBox(panel);
    actions->setObjectName("cxGroupBox2");
    rereadAll = new QCheckBox(QStringLiteral("Forcer la relecture de tous les répertoires"), actions);
    rereadAll->setObjectName("cbAllDirs");
    dirsBar = new QProgressBar(panel);
    dirsBar->setObjectName("pbDirs");
    dirsBar->hide();
    filesBar = new QProgressBar(panel);
    filesBar->setObjectName("pbFiles");
    filesBar->hide();

    auto *driveRow = new QHBoxLayout;
    driveRow->addWidget(caption);
    driveRow->addWidget(driveList);
    driveRow->addWidget(new ActionButton(rereadAction, "cxButton2", panel));
    driveRow->addWidget(new ActionButton(searchAction, "cxButton3", panel));
    driveRow->addStretch();
    // Two equal columns: "Continuer sans…" takes half the width, the check box
    // starts where it ends.
    auto *actionGrid = new QGridLayout(actions);
    actionGrid->addWidget(new ActionButton(continueAction, "btnNoFlash", actions, true), 0, 0);
    actionGrid->addWidget(new ActionButton(importAction, "cxButton1", actions, true), 0, 1);
    actionGrid->addWidget(rereadAll, 1, 1);
    actionGrid->setColumnStretch(0, 1);
    actionGrid->setColumnStretch(1, 1);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->addLayout(driveRow);
    // The log takes the spare height, and hidden progress bars take no room.
    panelLayout->addWidget(log, 1);
    panelLayout->addWidget(actions);
    panelLayout->addWidget(dirsBar);
    panelLayout->addWidget(filesBar);
    auto *pageLayout = new QHBoxLayout(this);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(panel);

    // The constructor's parameter hides the field of the same name; the lambda runs long after the
    // parameter is gone and must read the field.
    connect(continueAction, &QAction::triggered, this,
            [this] { postPageMessage(this->mainWindow, PageMessage::ShowWorkbookPage); });
    connect(importAction, &QAction::triggered, this, [this] {
        clearLog();
        importFiles(false);
    });
    connect(rereadAction, &QAction::triggered, this, [this] {
        clearLog();
        // Refreshing holds back the scan that a changed selection would post, so only the one
        // below is asked for.
        refreshDrives();
        postPageMessage(this, PageMessage::Scan);
    });
    connect(searchAction, &QAction::triggered, this, [this] {
        clearLog();
        refreshDrives();
        searchCard();
    });
    connect(driveList, &QComboBox::currentIndexChanged, this, &ImportPage::driveChanged);
    // The guard is shared, so a run started elsewhere, such as the demonstration data's, locks
    // these controls too.
    connect(&RunGuard::instance(), &RunGuard::busyChanged, this, [this](bool busy) {
        setControlsEnabled(!busy);
        if (busy) {
            // A run starts afresh: the warning of the last one goes.
            card.warningShown = false;
            clearWarning();
        } else {
            postDeferred();
        }
    });

    card.onDetectRequest = [this] { driveChosenByCore(); };
    // Posted rather than called, so that the import does not start inside card's own call.
    card.onImportRequest = [this] { postPageMessage(this, PageMessage::StartImport); };
}

ImportPage::~ImportPage()
{
    RunGuard::instance().abandonRun(this);
    // The sink holds this page, so no line logged later may still reach it.
    setLogSink(nullptr);
}

void ImportPage::start()
{
    // Filling the list and restoring the saved drive both change the selection; with the events
    // off, neither posts a scan.
    driveEventsOn = false;
    rereadAll->setChecked(windowSettings().options.readAllFolders);
    // A window with a minimum width of 720 gives the panel 700, the same as the fallback; at 20 or
    // less nothing would be left for it.
    if (auto *window = qobject_cast<QWidget *>(mainWindow); window && window->minimumWidth() > 20)
        panel->setMinimumWidth(window->minimumWidth() - 20); // and the log grows with the window
    else
        panel->setMinimumWidth(700);
    log->clear();
    refreshDrives();
    card.prepare(readSettingText(QStringLiteral("flashdrive"), QString()), windowSettings().options);
    // Needs both the filled list and the drive that prepare leaves in card.
    driveList->setCurrentIndex(driveList->findText(card.drive)); // -1 when it is not mounted today
    driveEventsOn = true;
    setLogSink([this](const QString &line) { log->appendPlainText(line); });
    // A second start keeps the watch it has, so volumesChanged is not connected twice.
    if (!volumeWatch) {
        volumeWatch = new VolumeWatch(this);
        connect(volumeWatch, &VolumeWatch::volumesChanged, this, &ImportPage::volumesChanged);
    }
}

void ImportPage::saveSettings()
{
    if (storesChosenDrive())
        writeSettingText(QStringLiteral("flashdrive"), driveList->currentText());
}

bool ImportPage::isBusy() const
{
    return RunGuard::instance().isBusy();
}

bool ImportPage::event(QEvent *event)
{
    if (event->type() == PageMessageEvent::typeOf(PageMessage::Scan)) {
        if (!deferWhileBusy(PageMessage::Scan))
            detectCard();
        return true;
    }
    if (event->type() == PageMessageEvent::typeOf(PageMessage::StartImport)) {
        // No check for a running import is needed here: importFiles makes it itself.
        importFiles(true);
        return true;
    }
    return QWidget::event(event);
}

// True tells the caller to stop. Only one message is kept and a later one replaces it: a Scan
// followed by a StartImport leaves the StartImport. A kept import returns through event and so
// counts as automatic.
bool ImportPage::deferWhileBusy(PageMessage message)
{
    const RunGuard &guard = RunGuard::instance();
    if (guard.mayStart())
        return false;
    if (guard.isBusy())
        deferred = message;
    return true; // while the window closes, refused
}

void ImportPage::postDeferred()
{
    if (deferred)
        postPageMessage(this, *deferred);
    // Emptied once posted, or the end of the next run would repeat it.
    deferred.reset();
}

void ImportPage::detectCard()
{
    // The list decides which drive is examined; with nothing selected the text is empty.
    card.drive = driveList->currentText();
    card.detectCard(windowSettings());
    showCoreState();
}

void ImportPage::searchCard()
{
    // Unlike detectCard, this hands over no drive: the search picks one itself and reports it
    // through driveChosenByCore, which leads to a Scan.
    card.searchCard(windowSettings());
    showCoreState();
}

void ImportPage::importFiles(bool automatic)
{
    if (deferWhileBusy(PageMessage::StartImport))
        return;
    // The import found by itself at start shows its workbook wherever the user is.
    jumpAfterImport = automatic && !importedSinceStart;
    // Set only after the line above has read it. A first import that is automatic jumps to the
    // workbook; a later one, or one after a click on the import button, does not.
    importedSinceStart = true;
    // Read from the check box before the work starts, which then uses only card and its own copy
    // of the settings.
    card.readAllFolders = rereadAll->isChecked();
    RunGuard::instance().start(
        this, [this, settings = windowSettings()] { importEnded = card.importHoldingStore(settings); },
        [this] { importDone(); }, this);
}

void ImportPage::importDone()
{
    showCoreState();
    emit importRunEnded();
    // importEnded holds what the import returned; when false, the workbook page is not asked for,
    // though the end of the run has been announced all the same.
    if (importEnded)
        postPageMessage(mainWindow, PageMessage::ShowWorkbookPage, jumpAfterImport ? 1 : 0);
}

void ImportPage::refreshDrives()
{
    // The old value is put back instead of true, because start calls this with the events already
    // off and needs them to stay so.
    const bool eventsWereOn = driveEventsOn;
    driveEventsOn = false;
    const QString chosen = driveList->currentText();
    driveList->clear();
    for (const Volume &volume : availableVolumes())
        driveList->addItem(volume.root);
    // If the chosen drive has gone, findText gives -1 and nothing is selected.
    driveList->setCurrentIndex(driveList->findText(chosen));
    driveEventsOn = eventsWereOn;
}

void ImportPage::volumesChanged(const QList<Volume> &appeared)
{
    refreshDrives();
    // Only the first new volume with a card folder counts: if two cards appear together, the
    // second is left in the list for the user to choose.
    for (const Volume &volume : appeared)
        if (!findCardFolder(volume.root, windowSettings()).isEmpty()) {
            cardPluggedIn(volume.root);
            return;
        }
}

// With automatic import on, the card is read as "Relire" reads it (after the
// running import or build); otherwise it is only chosen, for the user to read.
void ImportPage::cardPluggedIn(const QString &volume)
{
    // With the events on, the selection would post a scan even when automatic import is off.
    driveEventsOn = false;
    driveList->setCurrentIndex(driveList->findText(volume));
    driveEventsOn = true;
    if (windowSettings().options.autoImport) {
        clearLog();
        postPageMessage(this, PageMessage::Scan);
    } else {
        logLine(fillFormat(translate("Carte flash trouvée dans %s"), {volume}));
    }
}

void ImportPage::driveChanged()
{
    // Runs for selections made with the events off too, so a line that should stay has to be
    // logged after the selection, as cardPluggedIn does.
    clearLog();
    if (driveEventsOn)
        postPageMessage(this, PageMessage::Scan);
}

// The search has chosen a drive (or none): selecting it asks for a detection;
// when the selection stays as it is, no change event would, so ask directly.
void ImportPage::driveChosenByCore()
{
    const int index = driveList->findText(card.drive);
    if (index != driveList->currentIndex() && driveEventsOn)
        driveList->setCurrentIndex(index);
    else
        postPageMessage(this, PageMessage::Scan);
}

// Found offers continuing, importing and the check box; NotFound offers continuing, "Relire" and
// "Chercher"; in any other state only importing and the check box remain. The log's colour follows
// card.warningShown, so that flag has to be right before the call.
void ImportPage::showCoreState()
{
    const bool found = card.cardState == CardState::Found;
    const bool notFound = card.cardState == CardState::NotFound;
    continueAction->setVisible(found || notFound);
    importAction->setVisible(!notFound);
    rereadAll->setVisible(!notFound);
    rereadAction->setVisible(notFound);
    searchAction->setVisible(notFound);
    if (card.warningShown) {
        QPalette palette = log->palette();
        palette.setColor(QPalette::Base, warningColour);
        log->setPalette(palette);
    } else {
        clearWarning();
    }
}

void ImportPage::showWarning()
{
    // Set first: showCoreState reads it and would otherwise clear the colour.
    card.warningShown = true;
    showCoreState();
    log->appendPlainText(QString());
}

void ImportPage::clearWarning()
{
    // An empty palette drops the page's own colour, and the log takes the usual ones again.
    log->setPalette(QPalette());
}

void ImportPage::clearLog()
{
    log->clear();
}

void ImportPage::setControlsEnabled(bool enabled)
{
    driveList->setEnabled(enabled);
    rereadAll->setEnabled(enabled);
    for (QAction *action : {continueAction, importAction, rereadAction, searchAction})
        action->setEnabled(enabled);
}

QProgressBar *ImportPage::barOf(ProgressBar bar) const
{
    return bar == ProgressBar::Dirs ? dirsBar : filesBar;
}

void ImportPage::startProgress(ProgressBar bar, const QString &caption, int maximum)
{
    QProgressBar *shown = barOf(bar);
    // Qt puts the value for %v and the maximum for %m: the caption "Files" at 3 of 10 reads "Files
    // 3 / 10".
    shown->setFormat(caption.isEmpty() ? QStringLiteral("%v / %m") : caption + QStringLiteral("  %v / %m"));
    // A range from 0 to 0 would make Qt show a moving busy bar; with a maximum of at least 1, a
    // run with nothing to count shows an empty one.
    shown->setRange(0, qMax(maximum, 1));
    shown->setValue(0);
    shown->show();
}

void ImportPage::setProgressPosition(ProgressBar bar, int position)
{
    // QProgressBar ignores a value outside its range, so startProgress has to set the maximum
    // first.
    barOf(bar)->setValue(position);
}

void ImportPage::endProgress(ProgressBar bar)
{
    barOf(bar)->hide();
}

} // namespace zolen
