/*
 * Runs one piece of work at a time on a worker thread and brings its log lines, progress and end
 * back to the window's thread. Everything the worker reports goes through hand into one locked
 * queue, which makeHandedCalls empties in order. The run's state has no lock, so start, abandonRun
 * and the handed calls belong on the window's thread. Each handed call carries its run's number
 * and does nothing once that run is over.
 */
#include "RunGuard.h"

#include "program/ActivityLog.h"
#include "program/Progress.h"
#include "text/Error.h"

#include <QThread>

#include <array>
#include <atomic>
#include <memory>

namespace zolen {

// The worker's progress: each call goes to the window's thread, in order with the log lines.
// Positions are merged while one waits for the window: a progress bar repaints at once when
// its drawing changes, and a card of thousands of files would keep the window drawing.
class QueuedProgress : public ProgressSink {
public:
    QueuedProgress(RunGuard &guard, quint64 number) : guard(guard), number(number) {}
    void startProgress(ProgressBar bar, const QString &caption, int maximum) override
    {
        post([=](ProgressSink &shown) { shown.startProgress(bar, caption, maximum); });
    }
    void setProgressPosition(ProgressBar bar, int position) override
    {
        // Shared with the handed call, which may run after this sink has gone.
        const std::shared_ptr<PendingPosition> pending = pendingPositions.at(size_t(bar));
        pending->position = position;
        // A call already waiting will read the position just stored. If 10, 11 and 12 arrive while
        // the window is busy, one call shows 12.
        if (pending->handed.exchange(true))
            return;
        post([=](ProgressSink &shown) {
            // Cleared before the position is read: a position stored after the read then finds no
            // call waiting and hands a new one, so the last one is not lost.
            pending->handed = false;
            shown.setProgressPosition(bar, pending->position);
        });
    }
    void endProgress(ProgressBar bar) override
    {
        post([=](ProgressSink &shown) { shown.endProgress(bar); });
    }

private:
    void post(std::function<void(ProgressSink &)> call)
    {
        // Captures the guard and number, not this sink, which is gone when the worker ends.
        guard.hand([&guard = guard, number = number, call = std::move(call)] {
            if (guard.isCurrent(number) && guard.owner && guard.progress)
                call(*guard.progress);
        });
    }

    struct PendingPosition {
        std::atomic<int> position = 0;
        std::atomic<bool> handed = false;
    };

    RunGuard &guard;
    const quint64 number;
    // Indexed by the ProgressBar value, so at() throws for anything but 0 and 1.
    const std::array<std::shared_ptr<PendingPosition>, 2> pendingPositions{
        std::make_shared<PendingPosition>(), std::make_shared<PendingPosition>()};
};

RunGuard &RunGuard::instance()
{
    static RunGuard guard;
    return guard;
}

bool RunGuard::start(QObject *runOwner, std::function<void()> work, std::function<void()> runDone,
                     ProgressSink *shownProgress)
{
    if (!mayStart())
        return false;
    const quint64 number = ++runNumber;
    owner = runOwner;
    progress = shownProgress;
    done = std::move(runDone);
    worker = QThread::create([this, number, work = std::move(work)] {
        QueuedProgress queued(*this, number);
        setProgressSink(&queued);
        setLogSink([this, number](const QString &line) {
            hand([this, number, line] {
                if (isCurrent(number))
                    logLine(line);
            });
        });
        try {
            work();
        } catch (const Error &error) {
            logError(error.message());
        } catch (const std::exception &error) {
            logError(QString::fromLocal8Bit(error.what()));
        }
        // The sinks are removed before queued goes out of scope. A run that failed with a caught
        // exception also gets here, so done is called for it too.
        setLogSink(nullptr);
        setProgressSink(nullptr);
        hand([this, number] { endRun(number); });
    });
    worker->setObjectName(QStringLiteral("zolen run"));
    emit busyChanged(true);
    worker->start();
    return true;
}

void RunGuard::hand(std::function<void()> call)
{
    bool first = false;
    {
        const std::lock_guard<std::mutex> guard(handedLock);
        first = handed.empty();
        handed.push_back(std::move(call));
    }
    // One wake-up for the calls handed until the window takes them.
    if (first)
        QMetaObject::invokeMethod(this, "makeHandedCalls", Qt::QueuedConnection);
}

void RunGuard::makeHandedCalls()
{
    std::vector<std::function<void()>> calls;
    {
        const std::lock_guard<std::mutex> guard(handedLock);
        // The calls are made outside the lock, so the worker can go on handing meanwhile; the
        // emptied queue makes its next call post a new wake-up.
        calls.swap(handed);
    }
    for (const std::function<void()> &call : calls)
        call();
}

void RunGuard::endRun(quint64 number)
{
    // After abandonRun the worker's own endRun call is still queued; it stops here.
    if (!isCurrent(number))
        return;
    // The worker hands this call just before it finishes, and a QThread must not be deleted while
    // running.
    worker->wait();
    // The worker is still set here, so a start made from done is refused; one made from
    // busyChanged(false) can succeed.
    if (owner && done)
        done();
    delete worker;
    worker = nullptr;
    owner = nullptr;
    progress = nullptr;
    done = nullptr;
    emit busyChanged(false);
}

void RunGuard::abandonRun(const QObject *runOwner)
{
    if (!worker || owner != runOwner)
        return;
    // With no owner, endRun skips done. It still blocks until the work has finished, as nothing
    // here interrupts it.
    owner = nullptr;
    endRun(runNumber);
}

} // namespace zolen
