#pragma once
// The "Excel" page: the months of the store, and the chosen month's workbook
// built from its report files and shown sheet by sheet.
#include "PageMessages.h"
#include "import/StoreMonths.h"
#include "reports/ReportTables.h"
#include "xls/Workbook.h"
#include "program/Progress.h"

#include <QWidget>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QProgressBar;

namespace zolen {

struct RunSettings;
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

protected:
    bool event(QEvent *event) override;

private:
    // 0: the month list read again and its newest month built; 1: the chosen month.
    void buildWorkbook(int what);
    void rereadMonths();
    QString chosenMonthFolder() const;
    // The tab "Graphique": the month just read against the months compared.
    void showTurnoverChart(const RunSettings &settings);

    void startProgress(ProgressBar bar, const QString &caption, int maximum) override;
    void setProgressPosition(ProgressBar bar, int position) override;
    void endProgress(ProgressBar bar) override;

    QObject *mainWindow;
    QAction *saveAction;
    StoreMonths months;
    std::unique_ptr<ReportTables> tables;
    Workbook book;
    bool eventsOn = false;
    std::optional<int> deferred;

    QComboBox *monthList;
    QAction *searchAction;
    QProgressBar *progress;
    WorkbookView *view;
};

} // namespace zolen
