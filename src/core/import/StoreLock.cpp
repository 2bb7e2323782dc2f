#include "StoreLock.h"

#include "program/ActivityLog.h"
#include "text/Error.h"
#include "text/LockFiles.h"
#include "text/TextHelpers.h"
#include "text/Translate.h"

#include <QDir>

#include <system_error>

namespace zolen {

namespace {

// A card of several years is copied within a minute even from a slow stick; a
// program holding the lock for longer hangs.
constexpr int waitMilliseconds = 10 * 60 * 1000;
constexpr int stepMilliseconds = 50;

QString lockFileOf(const QString &storeRoot)
{
    return QDir::cleanPath(storeRoot) + QStringLiteral(".lock");
}

} // namespace

StoreLock::StoreLock(const QString &storeRoot) : lock(lockFileOf(storeRoot))
{
    // A run may hold the lock longer than QLockFile's 30 seconds, which make a lock
    // taken from another machine (a store on a shared folder) stale: only the lock of
    // a program that has died is taken over.
    lock.setStaleLockTime(0);
    if (lockWithin(lock, 0, stepMilliseconds))
        return;
    if (lock.error() == QLockFile::LockFailedError) {
        logLine(QStringLiteral(" - ")
                + translate("Une autre importation est en cours dans ce dossier de données; Zolen attend qu'elle se termine..."));
        if (lockWithin(lock, waitMilliseconds, stepMilliseconds))
            return;
    }
    if (lock.error() == QLockFile::LockFailedError)
        throw Error(fillFormat(translate("Le dossier des données est bloqué par un autre programme: %s"), {lock.fileName()}));
    const QString reason = lock.error() == QLockFile::PermissionError
                               ? QString::fromStdString(std::make_error_code(std::errc::permission_denied).message())
                               : QString();
    throw Error(withSystemReason(fillFormat(translate("Impossible de créer le fichier %s"), {lock.fileName()}), reason));
}

} // namespace zolen
