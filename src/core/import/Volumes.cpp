/*
 * Lists the volumes through a replaceable source and holds the rules that decide which mounted
 * file systems may carry a card. The source for the running machine filters each mount through
 * isCardVolume, which looks at network types first, then at the media roots, then at the system's
 * own types. Path joining is separate and works on text alone.
 */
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
        // Every letter is listed without asking the system, so a root in this list may have no
        // drive or medium behind it.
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
        const QStringList media = mediaRoots();
        QStringList roots;
        for (const QStorageInfo &storage : QStorageInfo::mountedVolumes()) {
            // The tests stop at the first that fails, so isCardVolume has refused network mounts
            // before QFileInfo touches the root. A root mounted over twice is listed once.
            const QString root = storage.rootPath();
            // Single files mounted into place (containers do that) hold no card.
            if (storage.isValid() && storage.isReady() && !storage.isRoot()
                && isCardVolume(storage.fileSystemType(), storage.device(), root, media) && QFileInfo(root).isDir()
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
// Never null, because setVolumeSource turns nullptr into machineVolumes; availableVolumes
// therefore calls through it untested. A source set here must outlive its use.
const VolumeSource *volumeSource = &machineVolumes;

bool isSeparator(QChar c)
{
    // On Windows both slash and backslash count, elsewhere only the slash.
    return c == QLatin1Char('/') || c == QDir::separator();
}

// Remote trees. FUSE file systems of a block device (exFAT, NTFS) are "fuseblk";
// the named ones ("fuse.sshfs", "fuse.rclone", ...) serve remote or virtual trees.
bool isNetworkFileSystem(const QByteArray &type, const QByteArray &device)
{
    static const QByteArrayList network = {
        "nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "9p", "ceph", "glusterfs", "davfs", "sshfs",
    };
    // "fuseblk" matches none of these tests, so a card mounted through it is judged by its device
    // and the later rules.
    if (network.contains(type) || type.startsWith("fuse.") || type == "fuse")
        return true;
    // "//server/share" and "host:/path" are network sources whatever their type says.
    return device.startsWith("//") || device.contains(":/");
}

bool isBelowFolder(const QString &path, const QString &folder)
{
    const QString parent = QDir::cleanPath(folder);
    const QString child = QDir::cleanPath(path);
    // A folder is not below itself, hence the size test.
    if (parent.isEmpty() || child.size() <= parent.size() || !child.startsWith(parent))
        return false;
    // The prefix has to end at a path component: "/media/anna" is below "/media", but "/mediadisk"
    // is not. A parent "/" already ends with the separator.
    return parent.endsWith(QLatin1Char('/')) || child.at(parent.size()) == QLatin1Char('/');
}

} // namespace

QStringList mediaRoots()
{
    const QString roots = qEnvironmentVariable("ZOLEN_MEDIA_ROOTS");
    // A variable set to an empty text counts as unset. One holding only colons gives an empty
    // list, and then the file system type alone decides.
    if (roots.isEmpty())
        return {QStringLiteral("/media"), QStringLiteral("/run/media")};
    return roots.split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

bool isCardVolume(const QByteArray &type, const QByteArray &device, const QString &root,
                  const QStringList &mediaRoots)
{
    // Comes before the media roots, so a network share mounted below /media is refused too.
    if (isNetworkFileSystem(type, device))
        return false;
    // Below a media root the type no longer matters: a tmpfs there is accepted, while one
    // elsewhere fails the list that follows.
    for (const QString &media : mediaRoots)
        if (isBelowFolder(root, media))
            return true;
    static const QByteArrayList systemOwn = {
        "proc", "sysfs", "tmpfs", "devtmpfs", "ramfs", "overlay", "squashfs", "autofs", "cgroup",
        "cgroup2", "devpts", "mqueue", "debugfs", "tracefs", "securityfs", "pstore", "bpf",
        "configfs", "fusectl", "hugetlbfs", "binfmt_misc", "efivarfs", "nsfs", "rpc_pipefs",
    };
    // A type not listed counts as storage and is accepted.
    return !systemOwn.contains(type);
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
    // back() and front() need a text that is not empty.
    if (root.isEmpty() || folder.isEmpty())
        return root + folder;
    const bool rootEnds = isSeparator(root.back());
    const bool folderStarts = isSeparator(folder.front());
    // "/" with "/DATA" gives "/DATA", "/media/SD" with "DATA" gives "/media/SD/DATA", and
    // "/media/SD" with "/DATA" is joined as it stands.
    if (rootEnds && folderStarts)
        return root + folder.mid(1);
    if (!rootEnds && !folderStarts)
        return root + QDir::separator() + folder;
    return root + folder;
}

} // namespace zolen
