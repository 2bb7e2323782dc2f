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

    QTabWidget *tabs() const { return pageTabs; }
    SharedActions &sharedActions() { return shared; }
    ImportPage *importPage() const { return pages.files; }
    WorkbookPage *workbookPage() const { return pages.workbook; }
    OptionsPage *optionsPage() const { return pages.options; }
    AboutPage *aboutPage() const { return pages.about; }
    JournalPage *journalPage() const { return pages.journals; }
    QLabel *versionPanel() const { return versionText; }
    QLabel *modelPanel() const { return modelText; }
    DemoNotice *demonstrationNotice() const { return demoNotice; }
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
    QTabWidget *pageTabs;
    // One page per tab, named after its tab.
    struct {
        ImportPage *files = nullptr;
        WorkbookPage *workbook = nullptr;
        OptionsPage *options = nullptr;
        AboutPage *about = nullptr;
        JournalPage *journals = nullptr;
    } pages;
    QLabel *versionText;
    QLabel *modelText;
    DemoNotice *demoNotice;
    int shownTab = FilesTab;
    bool firstActivate = true;
    bool closeAfterRun = false;
    bool saveAfterRun = false;  // a save waits for the book to be rebuilt
    bool frameFitted = false;
};

} // namespace zolen
