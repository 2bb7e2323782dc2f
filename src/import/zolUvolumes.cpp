/*
 * Lists the volumes a card can be on and joins a folder to a volume root. Volumes asks whatever
 * source volumeSource points to: the machine's own list at first, or the one given to
 * SetVolumeSource. The machine's list is built afresh at each call, so it follows cards that come
 * and go.
 */
#include "zolUvolumes.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

namespace {

#ifdef Q_OS_WIN
// The 26 drive letters; the search covers D: to Z:.
class TMachineVolumes : public TVolumeSource {
public:
    QList<TVolume> Volumes() const override
    {
        QList<TVolume> volumes;
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            volumes.append({QString(QLatin1Char(letter)) + QLatin1Char(':'), letter >= 'D'});
        return volumes;
    }
};
#else
// The mounted file systems: "/" first and never searched, then the others
// in the order of their paths.
class TMachineVolumes : public TVolumeSource {
public:
    QList<TVolume> Volumes() const override
    {
        QStringList roots;
        for (const QStorageInfo &storage : QStorageInfo::mountedVolumes()) {
            const QString root = storage.rootPath();
            // Single files mounted into place (containers do that) hold no card.
            if (storage.isValid() && storage.isReady() && !storage.isRoot() && QFileInfo(root).isDir()
                && !roots.contains(root))
                roots.append(root);
        }
        std::sort(roots.begin(), roots.end());
        QList<TVolume> volumes{{QDir::rootPath(), false}};
        for (const QString &root : roots)
            volumes.append({root, true});
        return volumes;
    }
};
#endif

const TMachineVolumes machineVolumes;
const TVolumeSource *volumeSource = &machineVolumes;

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QDir::separator();
}

} // namespace

QList<TVolume> Volumes()
{
    return volumeSource->Volumes();
}

void SetVolumeSource(const TVolumeSource *source)
{
    // Only the pointer is kept, so a source must live until it is replaced.
    volumeSource = source ? source : &machineVolumes;
}

QString PathOnVolume(const QString &root, const QString &folder)
{
    // back and front need a non-empty string. With one side empty the other comes back unchanged,
    // without an added separator: "E:" and "" give "E:".
    if (root.isEmpty() || folder.isEmpty())
        return root + folder;
    const bool rootEnds = isSeparator(root.back());
    const bool folderStarts = isSeparator(folder.front());
    // Both sides bring a separator, so one is dropped: "/" and "/DCIM" give "/DCIM".
    if (rootEnds && folderStarts)
        return root + folder.mid(1);
    if (!rootEnds && !folderStarts)
        return root + QDir::separator() + folder;
    return root + folder;
}
