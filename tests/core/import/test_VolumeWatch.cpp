#include "import/VolumeWatch.h"

#include "PluggedCards.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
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

// Processor time of the calling thread so far, in clock ticks (user + system): the
// watch lives on it, and a sanitizer's own threads must not count.
long long processorTicks()
{
    QFile stat(QStringLiteral("/proc/thread-self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The fields after the command name, which is in parentheses and may hold spaces.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.value(11).toLongLong() + fields.value(12).toLongLong(); // utime, stime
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
    const long long before = processorTicks();
    ASSERT_GE(before, 0);
    EXPECT_EQ(nextReport(watch, 3000).milliseconds, -1);
    EXPECT_EQ(processorTicks() - before, 0);
}

} // namespace
