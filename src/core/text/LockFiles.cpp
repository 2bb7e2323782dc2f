/*
 * Polls a QLockFile at a fixed pace; the deadline is checked only after a failed try, so zero
 * milliseconds still tries once.
 */
#include "LockFiles.h"

#include <QDeadlineTimer>
#include <QThread>

namespace zolen {

bool lockWithin(QLockFile &lock, int milliseconds, int stepMilliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!lock.tryLock(0)) {
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired())
            return false;
        QThread::msleep(stepMilliseconds);
    }
    return true;
}

} // namespace zolen
