#pragma once
// The "Journaux" page: the days for which the store holds a journal, newest
// first, and the chosen day's journal in a fixed-width font.
#include "journals/JournalList.h"

#include <QWidget>

class QListView;
class QPlainTextEdit;
class QSplitter;

namespace zolen {

class JournalListModel;

class JournalPage : public QWidget {
    Q_OBJECT
public:
    explicit JournalPage(QObject *mainWindow, QWidget *parent = nullptr);

    // First activation: the text emptied, the widths of "jnx1" and "jnx2".
    void start();
    // Stores the widths of the list and of the text, once the page has been shown.
    void saveSettings();
    bool isBusy() const { return false; }
    // An import has run: the next showing lists the store's journals again.
    void markListOutOfDate() { listUpToDate = false; }

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Lists the store's journals again when an import has run since the last scan.
    void scanJournals();
    void showChosenJournal();

    QObject *mainWindow;
    JournalList journals;
    JournalListModel *listModel;
    QSplitter *splitter;
    QListView *dates;
    QPlainTextEdit *text;
    bool listUpToDate = false;  // the store has been listed since the last import
    bool laidOut = false;
};

} // namespace zolen
