#pragma once
// One long run at a time in the whole window, on a worker thread: an import, a
// workbook build, the writing of sample days. The run takes its settings as a
// value; its log lines and progress reach the window in the order written, and
// its result is handed back on the window's thread when it ends.
#include <QObject>
#include <QPointer>

#include <functional>
#include <mutex>
#include <vector>

class QThread;

namespace zolen {

class ProgressSink;

class RunGuard : public QObject {
    Q_OBJECT
public:
    static RunGuard &instance();
    bool isBusy() const { return worker != nullptr; }
    // No run is going on and runs are accepted.
    bool mayStart() const { return !worker && !refusing; }

    // Runs work on the worker thread, when mayStart (false otherwise). Its log lines go
    // to the window thread's log, its progress to progress (when given); done runs on
    // the window's thread once the work has ended, before busyChanged(false). Progress
    // and done are dropped when owner is gone meanwhile.
    bool start(QObject *owner, std::function<void()> work, std::function<void()> done,
               ProgressSink *progress = nullptr);
    // The owner is going away: waits for its run to end and hands it nothing more.
    void abandonRun(const QObject *owner);
    // While the window closes, every new run is refused.
    void refuseRuns(bool refused) { refusing = refused; }

signals:
    // True when a run starts, false when it has ended: pages disable their
    // controls meanwhile and post again the requests they deferred.
    void busyChanged(bool busy);

private:
    friend class QueuedProgress;
    // From the worker: a call for the window's thread, made in the order handed.
    void hand(std::function<void()> call);
    // On the window's thread: the calls handed so far.
    Q_INVOKABLE void makeHandedCalls();
    // The worker's last call; number is the run's.
    void endRun(quint64 number);
    bool isCurrent(quint64 number) const { return worker && number == runNumber; }

    // Through a lock of the standard library, so that the thread checker sees the
    // order of everything a run hands over.
    std::mutex handedLock;
    std::vector<std::function<void()>> handed;

    QThread *worker = nullptr;
    QPointer<QObject> owner;
    ProgressSink *progress = nullptr;
    std::function<void()> done;
    quint64 runNumber = 0;
    bool refusing = false;
};

} // namespace zolen
