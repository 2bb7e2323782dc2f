#pragma once
// The places a flash card can be on: the drive letters on Windows, the mounted
// file systems on Linux. The list comes from a replaceable source, so tests
// (and anything else that must not depend on the machine) use plain folders.
#include <QList>
#include <QString>

#include <utility>

struct TVolume {
    // What the drive list shows, what "flashdrive" stores and what goes
    // before SourceFolder: "E:" or "/media/anna/SDCARD".
    QString Root;
    // False for the system's own volume ("C:" or "/"), and for A: and B::
    // they can be chosen but the card search never looks at them.
    bool Searched = true;
};

class TVolumeSource {
public:
    virtual ~TVolumeSource() = default;
    virtual QList<TVolume> Volumes() const = 0;
};

// A fixed list of volumes, for example temporary folders standing for cards.
class TFixedVolumes : public TVolumeSource {
public:
    explicit TFixedVolumes(QList<TVolume> volumes) : volumes(std::move(volumes)) {}
    QList<TVolume> Volumes() const override { return volumes; }

private:
    QList<TVolume> volumes;
};

// The volumes of the current source: the machine's unless another is set.
QList<TVolume> Volumes();
// Replaces the source (not owned); nullptr goes back to the machine's volumes.
void SetVolumeSource(const TVolumeSource *source);

// A folder such as SourceFolder gives it, on a volume, with exactly one
// separator where the two meet.
QString PathOnVolume(const QString &root, const QString &folder);
