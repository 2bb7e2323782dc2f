/*
 * Keeps the last known list of volumes and, at each wake-up, compares it with a fresh one.
 * Wake-ups come from a notifier on the mount table or, where that could not be opened, from a
 * timer; both lead to the same slot. The list is first filled at construction, so volumes already
 * present then are not announced.
 */
#include "VolumeWatch.h"

#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace zolen {

namespace {

// The volumes of one list whose root the other has not.
QList<Volume> missingFrom(const QList<Volume> &volumes, const QList<Volume> &other)
{
    // Volumes are matched by root alone: another card at the same root between two looks counts as
    // no change.
    QList<Volume> missing;
    for (const Volume &volume : volumes)
        if (std::none_of(other.cbegin(), other.cend(),
                         [&](const Volume &kept) { return kept.root == volume.root; }))
            missing.append(volume);
    return missing;
}

} // namespace

VolumeWatch::VolumeWatch(QObject *parent) : VolumeWatch(Trigger::MountTable, parent) {}

VolumeWatch::VolumeWatch(Trigger wanted, QObject *parent) : QObject(parent), known(availableVolumes())
{
#ifdef Q_OS_LINUX
    // A mount or unmount in this process's namespace raises POLLPRI on an open mount table.
    if (wanted == Trigger::MountTable)
        mountTable = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
#else
    Q_UNUSED(wanted)
#endif
    if (mountTable >= 0) {
        // An Exception notifier is the kind that reacts to POLLPRI; a Read notifier would wait for
        // something else.
        mountTableNotifier = new QSocketNotifier(mountTable, QSocketNotifier::Exception, this);
        connect(mountTableNotifier, &QSocketNotifier::activated, this, &VolumeWatch::lookAgain);
    } else {
        // Also the way taken on Linux when open fails and leaves mountTable at -1.
        timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, &VolumeWatch::lookAgain);
        timer->start(timerMilliseconds);
    }
}

VolumeWatch::~VolumeWatch()
{
#ifdef Q_OS_LINUX
    if (mountTable >= 0) {
        // As a child it would otherwise be deleted by ~QObject, which runs after this body and so
        // after the close.
        delete mountTableNotifier; // before its descriptor goes
        ::close(mountTable);
    }
#endif
}

void VolumeWatch::lookAgain()
{
    const QList<Volume> now = availableVolumes();
    // Both comparisons need the old list, so known is replaced only after them. A mount that
    // availableVolumes leaves out wakes the watch but emits nothing.
    const QList<Volume> appeared = missingFrom(now, known);
    const QList<Volume> gone = missingFrom(known, now);
    known = now;
    if (!appeared.isEmpty() || !gone.isEmpty())
        emit volumesChanged(appeared, gone);
}

} // namespace zolen
