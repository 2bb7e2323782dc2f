#pragma once
// An empty page that holds a tab's place until the tab's own page lands. It
// offers what the main window asks of every page.
#include "xls/Workbook.h"

#include <QWidget>

namespace zolen {

class PlaceholderPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    void start() {}
    void saveSettings() {}
    void showWarning() {}
    bool isBusy() const { return busy; }
    // Stands for a run in progress.
    void setBusy(bool running) { busy = running; }
    // The book the workbook page builds; empty here.
    const Workbook &workbook() const { return book; }
    Workbook &workbook() { return book; }

private:
    Workbook book;
    bool busy = false;
};

} // namespace zolen
