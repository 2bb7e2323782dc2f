#pragma once
// A journal search off the window's thread: the lines found come back in batches,
// a new search cancels the one running, and nothing of a cancelled search arrives.
#include "journals/JournalList.h"
#include "journals/JournalSearch.h"

#include <QList>
#include <QObject>

#include <atomic>
#include <memory>

class QThread;

namespace zolen {

class JournalSearchRun : public QObject {
    Q_OBJECT
public:
    explicit JournalSearchRun(QObject *parent = nullptr);
    // Cancels a search still running and waits for it to end.
    ~JournalSearchRun() override;

    // Starts a search of the journals (a copy is searched), cancelling the one running.
    void start(const JournalList &journals, const JournalQuery &query);
    void cancel();
    bool isRunning() const { return running; }

signals:
    // Lines found by the search running; their journal indexes are those of the list given.
    void found(const QList<zolen::JournalMatch> &matches);
    void finished();

private:
    struct Search {
        std::atomic<bool> cancelled{false};
    };
    std::shared_ptr<Search> current;
    QList<QThread *> threads;  // the current search's and those still winding down
    bool running = false;
};

} // namespace zolen
