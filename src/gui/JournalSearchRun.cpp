/*
 * Searches journals on a worker thread and hands the matches to the owner's thread in batches.
 * Each start makes its own Search object, shared by the worker and its queued batches; only
 * batches whose object is still the current one are passed on. Apart from the atomic flag, the
 * state is changed on the owner's thread alone.
 */
#include "JournalSearchRun.h"

#include <QElapsedTimer>
#include <QThread>

namespace zolen {

JournalSearchRun::JournalSearchRun(QObject *parent) : QObject(parent) {}

JournalSearchRun::~JournalSearchRun()
{
    cancel();
    for (QThread *thread : std::as_const(threads)) {
        // Waiting runs no event loop, so the finished handler cannot change the list during this
        // loop.
        thread->wait();
        delete thread;
    }
}

// Does not wait for the worker, and no finished() follows for a cancelled search.
void JournalSearchRun::cancel()
{
    if (current)
        current->cancelled = true;
    current.reset();
    running = false;
}

void JournalSearchRun::start(const JournalList &journals, const JournalQuery &query)
{
    cancel();
    auto search = std::make_shared<Search>();
    current = search;
    running = true;
    // Hands a batch to the window's thread; dropped there when the search has been
    // cancelled meanwhile. This object outlives the thread: its destructor waits.
    const auto deliver = [this, search](QList<JournalMatch> batch, bool last) {
        QMetaObject::invokeMethod(
            this,
            [this, search, batch = std::move(batch), last] {
                if (current != search)
                    return;
                if (!batch.isEmpty())
                    emit found(batch);
                if (last) {
                    running = false;
                    current.reset();
                    emit finished();
                }
            },
            Qt::QueuedConnection);
    };
    QThread *thread = QThread::create([journals, query, search, deliver] {
        QList<JournalMatch> batch;
        QElapsedTimer sent;
        sent.start();
        const bool done = searchJournals(
            journals, query,
            [&](const JournalMatch &match) {
                batch.append(match);
                // The time is looked at only when a match comes in.
                if (batch.size() >= 500 || sent.elapsed() > 100) {
                    deliver(std::exchange(batch, {}), false);
                    sent.restart();
                }
            },
            [&] { return search->cancelled.load(); });
        if (done)
            deliver(std::move(batch), true);
    });
    threads.append(thread);
    connect(thread, &QThread::finished, this, [this, thread] {
        threads.removeOne(thread);
        thread->deleteLater();
    });
    thread->start();
}

} // namespace zolen
