#include "import/Volumes.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zolen;

namespace {

TEST(VolumesTest, MachineListStartsWithTheUnsearchedSystemVolume)
{
    setVolumeSource(nullptr);
    const QList<Volume> volumes = availableVolumes();
    ASSERT_FALSE(volumes.isEmpty());
    EXPECT_EQ(volumes.front().root, "/");
    EXPECT_FALSE(volumes.front().searched);
    QSet<QString> seen;
    for (qsizetype i = 1; i < volumes.size(); ++i) {
        EXPECT_TRUE(volumes[i].searched) << volumes[i].root.toStdString();
        EXPECT_TRUE(QFileInfo(volumes[i].root).isDir()) << volumes[i].root.toStdString();
        EXPECT_NE(volumes[i].root, "/");
        EXPECT_FALSE(seen.contains(volumes[i].root)) << volumes[i].root.toStdString();
        seen.insert(volumes[i].root);
    }
}

TEST(VolumesTest, TestsReplaceTheListWithFolders)
{
    QTemporaryDir card, other;
    const FixedVolumes folders({{other.path(), false}, {card.path(), true}});
    setVolumeSource(&folders);
    const QList<Volume> volumes = availableVolumes();
    setVolumeSource(nullptr);
    ASSERT_EQ(volumes.size(), 2);
    EXPECT_EQ(volumes[1].root, card.path());
    EXPECT_TRUE(volumes[1].searched);
    EXPECT_FALSE(volumes[0].searched);
    EXPECT_EQ(availableVolumes().front().root, "/");
}

TEST(VolumesTest, OnlyLocalStorageCanHoldACard)
{
    const struct {
        const char *type, *device;
        bool card;
    } cases[] = {
        {"vfat", "/dev/sdb1", true},       {"exfat", "/dev/mmcblk0p1", true},
        {"fuseblk", "/dev/sdc1", true},    {"ext4", "/dev/nvme0n1p2", true},
        {"nfs4", "server:/export", false}, {"cifs", "//nas/share", false},
        {"fuse.sshfs", "me@host:", false}, {"fuse.rclone", "drive:", false},
        {"proc", "proc", false},           {"sysfs", "sysfs", false},
        {"tmpfs", "tmpfs", false},         {"overlay", "overlay", false},
        {"squashfs", "/dev/loop3", false}, {"ext4", "//odd/device", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isCardFileSystem(c.type, c.device), c.card) << c.type << " " << c.device;
}

TEST(VolumesTest, PathOnVolumeJoinsWithOneSeparator)
{
    const struct {
        const char *root, *folder, *expected;
    } cases[] = {{"/", "/CASIO/SE3000/XZ/", "/CASIO/SE3000/XZ/"},
                 {"/media/sd", "/CASIO/SE3000/XZ/", "/media/sd/CASIO/SE3000/XZ/"},
                 {"/media/sd/", "/pos/export/", "/media/sd/pos/export/"},
                 {"/media/sd", "CASIO/export/", "/media/sd/CASIO/export/"},
                 {"", "/pos/", "/pos/"},
                 {"/media/sd", "", "/media/sd"}};
    for (const auto &c : cases)
        EXPECT_EQ(pathOnVolume(c.root, c.folder), c.expected) << c.root << " + " << c.folder;
}

} // namespace
