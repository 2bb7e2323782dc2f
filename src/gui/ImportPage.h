#pragma once
// The "Fichiers" page: finds the register's flash card on a volume, shows the
// program's activity log and starts the import run of the register family.
#include "PageMessages.h"

#include "import/CardImport.h"
#include "import/Volumes.h"
#include "program/Progress.h"

#include <QWidget>

#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPlainTextEdit;
class QProgressBar;
class QToolButton;

namespace zolen {

class VolumeWatch;

class ImportPage : public QWidget, private ProgressSink {
    Q_OBJECT
public:
    explicit ImportPage(QObject *mainWindow, QWidget *parent = nullptr);
    ~ImportPage() override;

    // First activation: the drive list, the stored drive, the log as activity log,
    // and the watch that notices a card plugged in.
    void start();
    // Stores the chosen drive as "flashdrive", except in a demonstration.
    void saveSettings();
    // The log's warning colour, then an empty line (a failed build shows it too).
    void showWarning();
    bool isBusy() const;

signals:
    // An import run has ended, also on an error: the store may hold new journals.
    void importRunEnded();

protected:
    bool event(QEvent *event) override;

private:
    void detectCard();
    void searchCard();
    // automatic: asked for by the detection (the option), not by the button.
    void importFiles(bool automatic);
    void importDone();
    // Runs now, or once the running import or build has ended (the latest request kept).
    bool deferWhileBusy(PageMessage message);
    void postDeferred();
    void refreshDrives();
    void volumesChanged(const QList<Volume> &appeared);
    void cardPluggedIn(const QString &volume);
    void driveChanged();
    void driveChosenByCore();
    void showCoreState();
    void clearWarning();
    void clearLog();
    void setControlsEnabled(bool enabled);

    void startProgress(ProgressBar bar, const QString &caption, int maximum) override;
    void setProgressPosition(ProgressBar bar, int position) override;
    void endProgress(ProgressBar bar) override;
    QProgressBar *barOf(ProgressBar bar) const;

    QObject *mainWindow;
    CardImport card;  // the running import's until it ends
    bool importEnded = false;  // the last import ran to its end; set on the worker
    bool jumpAfterImport = false;  // its end shows the workbook whatever tab is current
    bool importedSinceStart = false;
    bool driveEventsOn = false;
    std::optional<PageMessage> deferred;

    VolumeWatch *volumeWatch = nullptr;
    QGroupBox *panel;
    QComboBox *driveList;
    QPlainTextEdit *log;
    QCheckBox *rereadAll;
    QProgressBar *dirsBar;
    QProgressBar *filesBar;
    QAction *continueAction;
    QAction *importAction;
    QAction *rereadAction;
    QAction *searchAction;
};

} // namespace zolen
