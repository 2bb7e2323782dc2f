// One run at a time on the worker thread: its log lines and progress reach the
// window's thread in the order written, its end after them; a second run and
// the runs of a closing window are refused; a page that goes takes nothing more.
#include "gui/RunGuard.h"

#include "PageTestSupport.h"

#include "program/ActivityLog.h"
#include "program/Progress.h"
#include "text/Error.h"

#include <QThread>

#include <atomic>
#include <gtest/gtest.h>

using namespace zolen;

using zolen::RunGuard;

namespace {

// Records, in the order they arrive, what reaches the window's thread.
class Arrivals : public QObject, public ProgressSink {
public:
    QStringList seen;
    void startProgress(ProgressBar, const QString &caption, int maximum) override
    {
        seen << "start " + caption + " " + QString::number(maximum);
    }
    void setProgressPosition(ProgressBar, int position) override { seen << "at " + QString::number(position); }
    void endProgress(ProgressBar) override { seen << "end"; }
};

class RunGuardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pageTestSupport::application();
        setLogSink([this](const QString &line) {
            EXPECT_EQ(QThread::currentThread(), qApp->thread());
            arrivals.seen << line;
        });
        connection = QObject::connect(&RunGuard::instance(), &RunGuard::busyChanged,
                                      [this](bool busy) { arrivals.seen << (busy ? "busy" : "free"); });
    }
    void TearDown() override
    {
        QObject::disconnect(connection);
        setLogSink(nullptr);
        RunGuard::instance().refuseRuns(false);
    }
    QMetaObject::Connection connection;
    Arrivals arrivals;
};

TEST_F(RunGuardTest, LinesProgressAndTheEndArriveInOrderOnTheWindowsThread)
{
    const auto window = QThread::currentThread();
    QThread *worker = nullptr;
    ASSERT_TRUE(RunGuard::instance().start(
        &arrivals,
        [&] {
            worker = QThread::currentThread();
            startProgress(ProgressBar::Files, "mars", 2);
            for (int i = 1; i <= 2; ++i) {
                logLine("fichier " + QString::number(i));
                setProgressPosition(ProgressBar::Files, i);
            }
            endProgress(ProgressBar::Files);
            throw Error("carte retirée"); // what escapes a run is logged, never lost
        },
        [&] {
            EXPECT_EQ(QThread::currentThread(), window);
            arrivals.seen << "done";
        },
        &arrivals));
    EXPECT_TRUE(RunGuard::instance().isBusy());
    EXPECT_FALSE(RunGuard::instance().start(&arrivals, [] {}, [] {})); // one at a time
    pageTestSupport::runPostedEvents();
    EXPECT_NE(worker, window);
    // Positions that wait for the window are merged into the newest: they rise to 2
    // between the start and the end.
    QStringList positions;
    QStringList others;
    for (const QString &seen : arrivals.seen)
        (seen.startsWith("at ") ? positions : others) << seen;
    EXPECT_EQ(others, (QStringList{"busy", "start mars 2", "fichier 1", "fichier 2", "end",
                                   " - Erreur:carte retirée", "done", "free"}));
    ASSERT_FALSE(positions.isEmpty());
    EXPECT_EQ(positions.last(), "at 2");
    EXPECT_TRUE(positions.size() == 1 || positions == QStringList({"at 1", "at 2"})) << positions.join(',').toStdString();
    EXPECT_GT(arrivals.seen.indexOf(positions.first()), arrivals.seen.indexOf("fichier 1"));
    EXPECT_LT(arrivals.seen.indexOf(positions.last()), arrivals.seen.indexOf("end"));
    EXPECT_FALSE(RunGuard::instance().isBusy());
}

TEST_F(RunGuardTest, ClosingWindowRefusesNewRuns)
{
    RunGuard::instance().refuseRuns(true);
    EXPECT_FALSE(RunGuard::instance().mayStart());
    EXPECT_FALSE(RunGuard::instance().start(&arrivals, [] {}, [] {}));
    RunGuard::instance().refuseRuns(false);
    EXPECT_TRUE(RunGuard::instance().start(&arrivals, [] {}, [] {}));
    pageTestSupport::runPostedEvents();
}

TEST_F(RunGuardTest, OwnerThatGoesWaitsForTheRunAndTakesNothingMore)
{
    std::atomic<bool> release = false, ended = false;
    bool done = false;
    auto owner = std::make_unique<Arrivals>();
    ASSERT_TRUE(RunGuard::instance().start(
        owner.get(),
        [&] {
            logLine("avant");
            while (!release)
                QThread::msleep(1);
            setProgressPosition(ProgressBar::Files, 1);
            ended = true;
        },
        [&] { done = true; }, owner.get()));
    release = true;
    RunGuard::instance().abandonRun(owner.get());
    EXPECT_TRUE(ended);
    EXPECT_FALSE(RunGuard::instance().isBusy());
    owner.reset();
    pageTestSupport::runPostedEvents(); // what the run sent meanwhile finds no one
    EXPECT_FALSE(done);
    EXPECT_EQ(arrivals.seen, (QStringList{"busy", "free"}));
}

} // namespace
