#pragma once
// The "Excel" page: the months of the store, and the chosen month's workbook
// built from its report files and shown sheet by sheet.
#include "PageMessages.h"
#include "TurnoverChart.h"

#include "import/StoreMonths.h"
#include "program/Progress.h"
#include "program/RunSettings.h"
#include "reports/ReportTables.h"
#include "xls/Workbook.h"

#include <QWidget>

#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QProgressBar;

namespace zolen {

class WorkbookView;

class WorkbookPage : public QWidget, private ProgressSink {
    Q_OBJECT
public:
    // saveAction: "Sauver le fichier Excel", enabled after a build that made a sheet.
    WorkbookPage(QObject *mainWindow, QAction *saveAction, QWidget *parent = nullptr);
    ~WorkbookPage() override;

    void start();
    void saveSettings() {}
    bool isBusy() const;
    // The book shown, which the save action writes.
    const Workbook &workbook() const { return book; }
    // The month chosen in the list, as "2026-12"; empty when there is none.
    QString chosenMonthName() const;
    // A month was built with settings that differ, in what a build reads, from the
    // window's now: the book no longer shows what the options say.
    bool isOutOfDate() const;

protected:
    bool event(QEvent *event) override;

private:
    // 0: the month list read again and its newest month built; 1: the chosen month.
    void buildWorkbook(int what);
    void buildDone();
    void rereadMonths();
    std::optional<StoreMonth> chosenMonth() const;
    QString chosenMonthFolder() const;
    // The store's folder of a month; empty when the store has none.
    QString monthFolderOf(const QDate &month) const;

    void startProgress(ProgressBar bar, const QString &caption, int maximum) override;
    void setProgressPosition(ProgressBar bar, int position) override;
    void endProgress(ProgressBar bar) override;

    QObject *mainWindow;
    QAction *saveAction;
    StoreMonths months;
    std::unique_ptr<ReportTables> tables;  // the running build's until it ends
    Workbook book;
    std::unique_ptr<Workbook> builtBook;  // filled by the running build
    bool built = false;                   // the build ran to its end; set on the worker
    std::optional<TurnoverFigures> builtFigures;  // for the tab "Graphique"; set on the worker
    std::optional<RunSettings> builtWith;  // the settings of the last month built
    std::optional<int> deferred;

    QComboBox *monthList;
    QAction *searchAction;
    QProgressBar *progress;
    WorkbookView *view;
};

} // namespace zolen
