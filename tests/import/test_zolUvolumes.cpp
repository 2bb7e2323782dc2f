/*
 * Checks the list of volumes and the joining of a volume root with a folder. SetVolumeSource
 * changes a setting shared by the tests: with null the list comes from the machine, otherwise from
 * the given object. A test that sets its own source therefore has to put null back.
 */
#include "import/zolUvolumes.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(Volumes, MachineListStartsWithTheUnsearchedSystemVolume)
{
    SetVolumeSource(nullptr);
    const QList<TVolume> volumes = Volumes();
    ASSERT_FALSE(volumes.isEmpty());
    EXPECT_EQ(volumes.front().Root, "/");
    EXPECT_FALSE(volumes.front().Searched);
    QSet<QString> seen;
    for (qsizetype i = 1; i < volumes.size(); ++i) {
        EXPECT_TRUE(volumes[i].Searched) << volumes[i].Root.toStdString();
        EXPECT_TRUE(QFileInfo(volumes[i].Root).isDir()) << volumes[i].Root.toStdString();
        EXPECT_NE(volumes[i].Root, "/");
        EXPECT_FALSE(seen.contains(volumes[i].Root)) << volumes[i].Root.toStdString();
        seen.insert(volumes[i].Root);
    }
}

TEST(Volumes, TestsReplaceTheListWithFolders)
{
    QTemporaryDir card, other;
    const TFixedVolumes folders({{other.path(), false}, {card.path(), true}});
    // The source is a local object, so it is taken out again before the first ASSERT, which could
    // leave the test early.
    SetVolumeSource(&folders);
    const QList<TVolume> volumes = Volumes();
    SetVolumeSource(nullptr);
    ASSERT_EQ(volumes.size(), 2);
    EXPECT_EQ(volumes[1].Root, card.path());
    EXPECT_TRUE(volumes[1].Searched);
    EXPECT_FALSE(volumes[0].Searched);
    EXPECT_EQ(Volumes().front().Root, "/");
}

TEST(Volumes, PathOnVolumeJoinsWithOneSeparator)
{
    // The joint gets one slash whether the two parts bring two, one or none. An empty root or
    // folder returns the other part unchanged, without an added slash.
    const struct {
        const char *root, *folder, *expected;
    } cases[] = {{"/", "/CASIO/SE3000/XZ/", "/CASIO/SE3000/XZ/"},
                 {"/media/sd", "/CASIO/SE3000/XZ/", "/media/sd/CASIO/SE3000/XZ/"},
                 {"/media/sd/", "/pos/export/", "/media/sd/pos/export/"},
                 {"/media/sd", "CASIO/export/", "/media/sd/CASIO/export/"},
                 {"", "/pos/", "/pos/"},
                 {"/media/sd", "", "/media/sd"}};
    for (const auto &c : cases)
        EXPECT_EQ(PathOnVolume(c.root, c.folder), c.expected) << c.root << " + " << c.folder;
}

} // namespace
