#pragma once
// The one window of the program: six tabs holding the pages, a status bar with
// the version and the register model. The pages ask each other for work through
// posted page messages; the main window handles those addressed to it.
#include "FileTypeTexts.h"
#include "SharedActions.h"

#include <QMainWindow>
#include <QTranslator>

class QLabel;
class QTabWidget;

namespace zolen {

class AboutPage;
class DemoNotice;
class ImportPage;
class JournalPage;
class OptionsPage;
class WorkbookPage;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    enum Tab { FilesTab, WorkbookTab, JournalsTab, OptionsTab, AboutTab, QuitTab };

    // Loads the translation file and settles the register model, asking the
    // user at the first start, before the window is built.
    explicit MainWindow(QWidget *parent = nullptr);

    QTabWidget *tabs() const { return PGC; }
    SharedActions &sharedActions() { return shared; }
    ImportPage *importPage() const { return frFic; }
    WorkbookPage *workbookPage() const { return frExcel; }
    OptionsPage *optionsPage() const { return frCfg; }
    AboutPage *aboutPage() const { return frAbout; }
    JournalPage *journalPage() const { return frJnx; }
    QLabel *versionPanel() const { return versionText; }
    QLabel *modelPanel() const { return modelText; }
    DemoNotice *demonstrationNotice() const { return lblDemo; }
    // A close asked for while a run was active, done once the run has ended.
    bool closeWaiting() const { return closeAfterRun; }

    static constexpr int minimumWidth = 740;
    static constexpr int minimumHeight = 560;

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void loadTranslations();
    void selectModel();
    QWidget *addTab(const QString &caption, IconName icon);
    void placePage(QWidget *page, Tab tab);
    void restorePlacement();
    void keepOnScreen();
    void fitFrameOnceKnown();
    void storePlacement();
    void firstActivation();
    void tabChosen(int index);
    void askQuit();
    void runEnded();
    // jump: 1 shows the workbook page whatever tab is current, 0 only from the import page.
    void showWorkbookPage(int jump);
    void saveWorkbook();
    void refreshAbout();
    void showImportPage(int warning);
    void optionsChanged();
    void openDemoDataWindow();

    SharedActions shared;
    QTranslator qtTexts;
    FileTypeTexts fileTypeTexts;
    QTabWidget *PGC;
    ImportPage *frFic = nullptr;
    WorkbookPage *frExcel = nullptr;
    OptionsPage *frCfg = nullptr;
    AboutPage *frAbout = nullptr;
    JournalPage *frJnx = nullptr;
    QLabel *versionText;
    QLabel *modelText;
    DemoNotice *lblDemo;
    int shownTab = FilesTab;
    bool firstActivate = true;
    bool closeAfterRun = false;
    bool saveAfterRun = false;  // a save waits for the book to be rebuilt
    bool frameFitted = false;
};

} // namespace zolen
