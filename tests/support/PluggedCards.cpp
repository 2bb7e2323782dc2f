/*
 * Imitates plugging and pulling a card with Linux mounts. The constructor gives the process its
 * own mount namespace and points ZOLEN_MEDIA_ROOTS at a temporary folder; if that namespace is
 * refused, it keeps the reason and changes neither folders nor environment. A card must be
 * prepared before it is plugged in under the same name, and a mount that fails later raises an
 * exception.
 */
#include "PluggedCards.h"

#include <QDir>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>

namespace zolen {

namespace testSupport {

namespace {

// Call it right after the failed system call, since any later call may overwrite errno.
QString systemReason(const char *what)
{
    return QString::fromLatin1(what) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

// What `unshare -m --propagation private` does, for this process: mounts made
// afterwards stay inside it and its children.
QString enterPrivateMountNamespace()
{
    if (::unshare(CLONE_NEWNS) != 0)
        return systemReason("unshare(CLONE_NEWNS)");
    // A new namespace keeps the propagation of the mounts it copies, so on a machine with shared
    // mounts ours would still spread out. MS_REC applies the change to every mount below the root.
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return systemReason("mount --make-rprivate /");
    return {};
}

void checkMount(int result, const char *what)
{
    if (result != 0)
        throw std::runtime_error(systemReason(what).toStdString());
}

} // namespace

PluggedCards::PluggedCards()
    : savedMediaRoots(qgetenv("ZOLEN_MEDIA_ROOTS")), hadMediaRoots(qEnvironmentVariableIsSet("ZOLEN_MEDIA_ROOTS"))
{
    whyNot = enterPrivateMountNamespace();
    if (!whyNot.isEmpty()) {
        whyNot = QStringLiteral("cards cannot be mounted here (a private mount namespace needs root): ") + whyNot;
        return;
    }
    QDir(folder.path()).mkpath(QStringLiteral("media"));
    QDir(folder.path()).mkpath(QStringLiteral("cards"));
    qputenv("ZOLEN_MEDIA_ROOTS", QFile::encodeName(mediaRoot()));
}

PluggedCards::~PluggedCards()
{
    // qgetenv gives an empty value both for an unset variable and for an empty one, so the flag
    // decides between restoring and removing it.
    if (hadMediaRoots)
        qputenv("ZOLEN_MEDIA_ROOTS", savedMediaRoots);
    else
        qunsetenv("ZOLEN_MEDIA_ROOTS");
    if (!whyNot.isEmpty())
        return;
    // Plugged cards first, then the tmpfs behind them, so the folder can go.
    for (const QString &below : {QStringLiteral("media"), QStringLiteral("cards")})
        for (const QString &name : QDir(folder.filePath(below)).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            ::umount2(QFile::encodeName(folder.filePath(below + QLatin1Char('/') + name)).constData(), MNT_DETACH);
}

QString PluggedCards::prepareCard(const QString &name)
{
    const QString card = folder.filePath(QStringLiteral("cards/") + name);
    QDir().mkpath(card);
    // The card holds at most 16 MB; writing more fails as on a full card.
    checkMount(::mount("zolen-test-card", QFile::encodeName(card).constData(), "tmpfs", 0, "size=16m"),
               "mount -t tmpfs");
    return card;
}

QString PluggedCards::plugIn(const QString &name)
{
    const QString volume = mediaRoot() + QLatin1Char('/') + name;
    QDir().mkpath(volume);
    // A bind mount shows the same file system at a second place, so files written to the card's
    // folder appear in the volume, even after plugging in.
    checkMount(::mount(QFile::encodeName(folder.filePath(QStringLiteral("cards/") + name)).constData(),
                       QFile::encodeName(volume).constData(), nullptr, MS_BIND, nullptr),
               "mount --bind");
    return volume;
}

void PluggedCards::pull(const QString &name)
{
    // MNT_DETACH takes the volume away at once even while files on it are open. The tmpfs below
    // cards stays mounted, so the same card can be plugged in again with its files.
    checkMount(::umount2(QFile::encodeName(mediaRoot() + QLatin1Char('/') + name).constData(), MNT_DETACH),
               "umount");
}

} // namespace testSupport

} // namespace zolen
