#pragma once
// Tells which volumes appeared and which went. On Linux the kernel marks the
// mount table at each mount and unmount, so the watch sleeps until then and costs
// nothing meanwhile; where there is no such table it compares the volumes every 2 s.
#include "Volumes.h"

#include <QList>
#include <QObject>

class QSocketNotifier;
class QTimer;

namespace zolen {

class VolumeWatch : public QObject {
    Q_OBJECT

public:
    enum class Trigger { MountTable, Timer };
    static constexpr int timerMilliseconds = 2000;

    // The mount table where the system has one, else the timer.
    explicit VolumeWatch(QObject *parent = nullptr);
    VolumeWatch(Trigger wanted, QObject *parent = nullptr);
    ~VolumeWatch() override;

    Trigger trigger() const { return mountTable >= 0 ? Trigger::MountTable : Trigger::Timer; }
    // The volumes as the last look found them (availableVolumes).
    const QList<Volume> &volumes() const { return known; }

signals:
    // Only when something changed; volumes() is up to date by then.
    void volumesChanged(const QList<zolen::Volume> &appeared, const QList<zolen::Volume> &gone);

private:
    void lookAgain();

    QList<Volume> known;
    int mountTable = -1;
    QSocketNotifier *mountTableNotifier = nullptr;
    QTimer *timer = nullptr;
};

} // namespace zolen
