/*
 * Checks how the places that may hold a card are listed and chosen: the machine's volumes, a
 * replacement list of folders, the rule on file system type, device and mount point, the media
 * roots, and the joining of a volume root with a card folder. The volume source and the
 * ZOLEN_MEDIA_ROOTS variable outlive a single test, so the tests that change them put them back.
 * The rule takes its media roots as an argument, so its table gives the same answers whatever the
 * environment holds.
 */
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
    // A null source selects the machine's own list, so the result does not hang on a source set
    // earlier in the process.
    setVolumeSource(nullptr);
    const QList<Volume> volumes = availableVolumes();
    ASSERT_FALSE(volumes.isEmpty());
    EXPECT_EQ(volumes.front().root, "/");
    EXPECT_FALSE(volumes.front().searched);
    QSet<QString> seen;
    // Entry 0 is the system volume checked above. From 1 on, a volume must be searched, be an
    // existing folder and be listed once.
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
    // The source is a pointer to the local folders, so it is cleared before the first ASSERT,
    // which could leave the test early.
    setVolumeSource(nullptr);
    ASSERT_EQ(volumes.size(), 2);
    EXPECT_EQ(volumes[1].root, card.path());
    EXPECT_TRUE(volumes[1].searched);
    EXPECT_FALSE(volumes[0].searched);
    EXPECT_EQ(availableVolumes().front().root, "/");
}

TEST(VolumesTest, WhichVolumesCanHoldACard)
{
    // One root ends in a slash and one does not: "/run/media" must be refused and
    // "/run/media/anna/CD" accepted in spite of that slash.
    const QStringList media{"/media", "/run/media/"};
    const struct {
        const char *type, *device, *root;
        bool card;
    } cases[] = {
        // Elsewhere: local storage only.
        {"vfat", "/dev/sdb1", "/mnt/sd", true},         {"exfat", "/dev/mmcblk0p1", "/mnt/sd", true},
        {"fuseblk", "/dev/sdc1", "/mnt/sd", true},      {"ext4", "/dev/nvme0n1p2", "/home", true},
        {"proc", "proc", "/proc", false},               {"sysfs", "sysfs", "/sys", false},
        {"tmpfs", "tmpfs", "/tmp", false},              {"overlay", "overlay", "/var/lib/x", false},
        {"squashfs", "/dev/loop3", "/snap/core/1", false},
        // Below a media root: whatever the file system.
        {"tmpfs", "tmpfs", "/media/SDCARD", true},      {"squashfs", "/dev/loop3", "/run/media/anna/CD", true},
        {"vfat", "/dev/sdb1", "/media/anna/SD CARD", true},
        // The media root itself, or a folder that only begins like one, is not below it.
        {"tmpfs", "tmpfs", "/media", false},            {"tmpfs", "tmpfs", "/mediax/SDCARD", false},
        {"tmpfs", "tmpfs", "/run/media", false},
        // Network sources never, not even below a media root.
        {"nfs4", "server:/export", "/mnt/x", false},    {"cifs", "//nas/share", "/mnt/x", false},
        {"fuse.sshfs", "me@host:", "/mnt/x", false},    {"fuse.rclone", "drive:", "/mnt/x", false},
        {"ext4", "server:/export", "/mnt/x", false},    {"ext4", "//odd/device", "/mnt/x", false},
        {"nfs4", "server:/export", "/media/NAS", false}, {"ext4", "server:/export", "/media/NAS", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isCardVolume(c.type, c.device, c.root, media), c.card) << c.type << " " << c.device << " " << c.root;
}

TEST(VolumesTest, MediaRootsComeFromTheEnvironmentWhenSet)
{
    qunsetenv("ZOLEN_MEDIA_ROOTS");
    EXPECT_EQ(mediaRoots(), (QStringList{"/media", "/run/media"}));
    // The empty part between the two colons gives no root, so three parts leave two.
    qputenv("ZOLEN_MEDIA_ROOTS", "/tmp/cards::/srv/usb");
    EXPECT_EQ(mediaRoots(), (QStringList{"/tmp/cards", "/srv/usb"}));
    EXPECT_TRUE(isCardVolume("tmpfs", "tmpfs", "/srv/usb/SD", mediaRoots()));
    // The variable replaces the default roots and does not add to them, so a tmpfs below /media no
    // longer passes.
    EXPECT_FALSE(isCardVolume("tmpfs", "tmpfs", "/media/SD", mediaRoots()));
    qunsetenv("ZOLEN_MEDIA_ROOTS");
}

TEST(VolumesTest, PathOnVolumeJoinsWithOneSeparator)
{
    // One slash joins the parts when both bring one, when the folder alone does and when neither
    // does. An empty folder leaves the root as it is, without a closing slash.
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
