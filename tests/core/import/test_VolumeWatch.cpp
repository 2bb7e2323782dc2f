#include "import/VolumeWatch.h"

#include "PluggedCards.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <ctime>
#include <gtest/gtest.h>

using namespace zolen;
using testSupport::PluggedCards;

namespace {

struct Report {
    QStringList appeared, gone;
    qint64 milliseconds = -1; // -1: no report in time
};

QStringList rootsOf(const QList<Volume> &volumes)
{
    QStringList roots;
    for (const Volume &volume : volumes)
        roots.append(volume.root);
    return roots;
}

// The watch's next report, waited for at most `limit` milliseconds.
Report nextReport(VolumeWatch &watch, int limit)
{
    Report report;
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QObject::connect(&watch, &VolumeWatch::volumesChanged, &loop,
                     [&](const QList<Volume> &appeared, const QList<Volume> &gone) {
                         report = {rootsOf(appeared), rootsOf(gone), clock.elapsed()};
                         loop.quit();
                     });
    QTimer::singleShot(limit, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    return report;
}

// Processor time of the calling thread so far, in microseconds: the watch lives on
// it, and a sanitizer's own threads must not count. Clock ticks of /proc are too
// coarse: a thread that runs for a moment at a tick is charged the whole 10 ms.
long long processorMicroseconds()
{
    timespec now{};
    if (::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0)
        return -1;
    return now.tv_sec * 1000000LL + now.tv_nsec / 1000;
}

class VolumeWatchTest : public ::testing::Test {
protected:
    // The mount namespace must come before the application: it is entered while
    // the process has a single thread.
    PluggedCards cards;
    int argc = 1;
    char name[17] = "test_VolumeWatch";
    char *argv[1] = {name};
    QCoreApplication application{argc, argv};

    void SetUp() override
    {
        if (!cards.unavailable().isEmpty())
            GTEST_SKIP() << cards.unavailable().toStdString();
        setVolumeSource(nullptr);
    }
};

TEST_F(VolumeWatchTest, TellsAPluggedCardAndItsPull)
{
    const struct {
        VolumeWatch::Trigger trigger;
        int limit;
    } cases[] = {{VolumeWatch::Trigger::MountTable, 1000},
                 {VolumeWatch::Trigger::Timer, VolumeWatch::timerMilliseconds + 1000}};
    for (const auto &c : cases) {
        const QString name = c.trigger == VolumeWatch::Trigger::MountTable ? "SDCARD" : "STICK";
        SCOPED_TRACE(name.toStdString());
        VolumeWatch watch(c.trigger);
        EXPECT_EQ(watch.trigger(), c.trigger);

        // A tmpfs outside the media roots is no card: no report.
        testSupport::writeFile(cards.prepareCard(name) + "/CASIO/SE3000/XZ/EJ150315.TXT", "VENTE\r\n");
        EXPECT_EQ(nextReport(watch, c.limit).milliseconds, -1);

        const QString volume = cards.plugIn(name);
        Report report = nextReport(watch, c.limit);
        ASSERT_GE(report.milliseconds, 0) << "no report within " << c.limit << " ms";
        EXPECT_EQ(report.appeared, QStringList{volume});
        EXPECT_TRUE(report.gone.isEmpty());
        EXPECT_TRUE(rootsOf(watch.volumes()).contains(volume));
        EXPECT_TRUE(QFile::exists(volume + "/CASIO/SE3000/XZ/EJ150315.TXT"));

        cards.pull(name);
        report = nextReport(watch, c.limit);
        ASSERT_GE(report.milliseconds, 0) << "no report within " << c.limit << " ms";
        EXPECT_TRUE(report.appeared.isEmpty());
        EXPECT_EQ(report.gone, QStringList{volume});
        EXPECT_FALSE(rootsOf(watch.volumes()).contains(volume));
    }
}

TEST_F(VolumeWatchTest, ACardMountedBeforeTheWatchIsKnownNotReported)
{
    cards.prepareCard("SDCARD");
    const QString volume = cards.plugIn("SDCARD");
    VolumeWatch watch;
    EXPECT_TRUE(rootsOf(watch.volumes()).contains(volume));
    EXPECT_EQ(rootsOf(watch.volumes()).front(), "/");
    EXPECT_EQ(nextReport(watch, 500).milliseconds, -1);
}

TEST_F(VolumeWatchTest, IdleWatchUsesNoProcessorTime)
{
    VolumeWatch watch;
    ASSERT_EQ(watch.trigger(), VolumeWatch::Trigger::MountTable);
    const long long before = processorMicroseconds();
    ASSERT_GE(before, 0);
    EXPECT_EQ(nextReport(watch, 3000).milliseconds, -1);
    // Waking to look at the volumes even every 10 ms would cost well over this.
    EXPECT_LT(processorMicroseconds() - before, 3000);
}

} // namespace
