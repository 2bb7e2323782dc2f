#include "RunGuard.h"

#include "program/ActivityLog.h"
#include "program/Progress.h"
#include "text/Error.h"

#include <QThread>

namespace zolen {

// The worker's progress: each call goes to the window's thread, in order with the log lines.
class QueuedProgress : public ProgressSink {
public:
    QueuedProgress(RunGuard &guard, quint64 number) : guard(guard), number(number) {}
    void startProgress(ProgressBar bar, const QString &caption, int maximum) override
    {
        post([=](ProgressSink &shown) { shown.startProgress(bar, caption, maximum); });
    }
    void setProgressPosition(ProgressBar bar, int position) override
    {
        post([=](ProgressSink &shown) { shown.setProgressPosition(bar, position); });
    }
    void endProgress(ProgressBar bar) override
    {
        post([=](ProgressSink &shown) { shown.endProgress(bar); });
    }

private:
    void post(std::function<void(ProgressSink &)> call)
    {
        guard.hand([&guard = guard, number = number, call = std::move(call)] {
            if (guard.isCurrent(number) && guard.owner && guard.progress)
                call(*guard.progress);
        });
    }

    RunGuard &guard;
    const quint64 number;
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
        calls.swap(handed);
    }
    for (const std::function<void()> &call : calls)
        call();
}

void RunGuard::endRun(quint64 number)
{
    if (!isCurrent(number))
        return;
    worker->wait();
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
    owner = nullptr;
    endRun(runNumber);
}

} // namespace zolen
