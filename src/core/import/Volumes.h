#pragma once
// The places a flash card can be on: the drive letters on Windows, the mounted
// file systems on Linux. The list comes from a replaceable source, so tests
// (and anything else that must not depend on the machine) use plain folders.
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace zolen {

struct Volume {
    // What the drive list shows, what "flashdrive" stores and what goes
    // before cardFolderOfModel: "E:" or "/media/anna/SDCARD".
    QString root;
    // False for the system's own volume ("C:" or "/"), and for A: and B::
    // they can be chosen but the card search never looks at them.
    bool searched = true;
};

class VolumeSource {
public:
    virtual ~VolumeSource() = default;
    virtual QList<Volume> availableVolumes() const = 0;
};

// A fixed list of volumes, for example temporary folders standing for cards.
class FixedVolumes : public VolumeSource {
public:
    explicit FixedVolumes(QList<Volume> volumes) : volumes(std::move(volumes)) {}
    QList<Volume> availableVolumes() const override { return volumes; }

private:
    QList<Volume> volumes;
};

// The volumes of the current source: the machine's unless another is set.
QList<Volume> availableVolumes();
// Replaces the source (not owned); nullptr goes back to the machine's volumes.
void setVolumeSource(const VolumeSource *source);

// The folders below which desktops mount removable media: /media and /run/media,
// or the colon-separated list of the environment variable ZOLEN_MEDIA_ROOTS.
QStringList mediaRoots();

// A mounted file system that can hold a card: any volume mounted below a media
// root, and elsewhere one that is local and backed by storage (not the system's
// own memory or image file systems). Network ones never are: probing a stale
// mount freezes the caller.
bool isCardVolume(const QByteArray &type, const QByteArray &device, const QString &root,
                  const QStringList &mediaRoots);

// A folder such as cardFolderOfModel gives it, on a volume, with exactly one
// separator where the two meet.
QString pathOnVolume(const QString &root, const QString &folder);

} // namespace zolen
