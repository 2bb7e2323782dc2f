#include "Volumes.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

namespace zolen {

namespace {

#ifdef Q_OS_WIN
// The 26 drive letters; the search covers D: to Z:.
class MachineVolumes : public VolumeSource {
public:
    QList<Volume> availableVolumes() const override
    {
        QList<Volume> volumes;
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            volumes.append({QString(QLatin1Char(letter)) + QLatin1Char(':'), letter >= 'D'});
        return volumes;
    }
};
#else
// The mounted file systems: "/" first and never searched, then the others
// in the order of their paths.
class MachineVolumes : public VolumeSource {
public:
    QList<Volume> availableVolumes() const override
    {
        QStringList roots;
        for (const QStorageInfo &storage : QStorageInfo::mountedVolumes()) {
            const QString root = storage.rootPath();
            // Single files mounted into place (containers do that) hold no card.
            if (storage.isValid() && storage.isReady() && !storage.isRoot()
                && isCardFileSystem(storage.fileSystemType(), storage.device()) && QFileInfo(root).isDir()
                && !roots.contains(root))
                roots.append(root);
        }
        std::sort(roots.begin(), roots.end());
        QList<Volume> volumes{{QDir::rootPath(), false}};
        for (const QString &root : roots)
            volumes.append({root, true});
        return volumes;
    }
};
#endif

const MachineVolumes machineVolumes;
const VolumeSource *volumeSource = &machineVolumes;

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QDir::separator();
}

} // namespace

bool isCardFileSystem(const QByteArray &type, const QByteArray &device)
{
    static const QByteArrayList refused = {
        "nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "9p", "ceph", "glusterfs", "davfs",
        "sshfs", "proc", "sysfs", "tmpfs", "devtmpfs", "ramfs", "overlay", "squashfs", "autofs",
        "cgroup", "cgroup2", "devpts", "mqueue", "debugfs", "tracefs", "securityfs", "pstore",
        "bpf", "configfs", "fusectl", "hugetlbfs", "binfmt_misc", "efivarfs", "nsfs", "rpc_pipefs",
    };
    if (refused.contains(type))
        return false;
    // FUSE file systems of a block device (exFAT, NTFS) are cards; the named ones
    // ("fuse.sshfs", "fuse.rclone", ...) serve remote or virtual trees.
    if (type.startsWith("fuse.") || type == "fuse")
        return false;
    // "//server/share" and "host:/path" are network sources whatever their type says.
    return !device.startsWith("//") && !device.contains(":/");
}

QList<Volume> availableVolumes()
{
    return volumeSource->availableVolumes();
}

void setVolumeSource(const VolumeSource *source)
{
    volumeSource = source ? source : &machineVolumes;
}

QString pathOnVolume(const QString &root, const QString &folder)
{
    if (root.isEmpty() || folder.isEmpty())
        return root + folder;
    const bool rootEnds = isSeparator(root.back());
    const bool folderStarts = isSeparator(folder.front());
    if (rootEnds && folderStarts)
        return root + folder.mid(1);
    if (!rootEnds && !folderStarts)
        return root + QDir::separator() + folder;
    return root + folder;
}

} // namespace zolen
