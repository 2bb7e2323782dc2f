#include "StoreFiles.h"

#include "text/Error.h"
#include "text/TextFiles.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace zolen {

namespace {

// A store that takes no file (full, read-only) must not pass for a card file to skip.
[[noreturn]] void failWrite(const QString &target, const QString &reason)
{
    throw Error(cannotWriteMessage(target, reason));
}

QString temporaryNameBeside(const QString &target)
{
    return target + QStringLiteral(".~") + QString::number(QRandomGenerator::global()->generate(), 36);
}

#ifdef Q_OS_LINUX
QString systemReason(int number)
{
    return QString::fromStdString(std::generic_category().message(number));
}

enum class CopyEnd { Done, SourceFailed, TargetFailed };

class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    // Closing reports what a deferred write could not do (a full disk on some file systems).
    bool close()
    {
        const int closing = std::exchange(fd, -1);
        return ::close(closing) == 0;
    }
    int fd;
};

// The rest of in copied to out: by the kernel within the file system
// (copy_file_range), else through a buffer, which also tells which side failed.
CopyEnd copyContent(int in, int out)
{
    for (;;) {
        const ssize_t copied = ::copy_file_range(in, nullptr, out, nullptr, std::size_t(1) << 30, 0);
        if (copied == 0)
            return CopyEnd::Done;
        if (copied < 0 && errno != EINTR)
            break; // not between these file systems, or a failure the buffer will name
    }
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got == 0)
            return CopyEnd::Done;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return CopyEnd::SourceFailed;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t written = ::write(out, buffer + done, std::size_t(got - done));
            if (written < 0 && errno != EINTR)
                return CopyEnd::TargetFailed;
            done += std::max<ssize_t>(written, 0);
        }
    }
}

bool renameOver(const QByteArray &from, const QByteArray &to)
{
    return ::rename(from.constData(), to.constData()) == 0;
}
#endif

} // namespace

// No sync to disk: a copy cut short by a crash has another size than the card
// file, so the next import takes it again; the card is the reference.
#ifdef Q_OS_LINUX
// A first import writes thousands of small files: the new file is made without a
// name (O_TMPFILE) and linked under the target's only once complete, which spares
// the temporary name and the rename. A target that exists already (the register
// rewrote a day), or a file system without nameless files, takes a named
// temporary file renamed over the target.
bool copyFileReplacing(const QString &source, const QString &target)
{
    Descriptor in(::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC));
    if (in.fd < 0)
        return false;
    const QByteArray targetName = QFile::encodeName(target);
    const QByteArray folder = QFile::encodeName(target.left(target.lastIndexOf(QLatin1Char('/')) + 1));
    Descriptor out(::open(folder.isEmpty() ? "." : folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    const bool nameless = out.fd >= 0;
    QByteArray temporary;
    if (!nameless) {
        temporary = QFile::encodeName(temporaryNameBeside(target));
        out.fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (out.fd < 0)
            failWrite(target, systemReason(errno));
    }
    const CopyEnd end = copyContent(in.fd, out.fd);
    bool written = end == CopyEnd::Done;
    if (nameless && written) {
        const QByteArray descriptorPath = "/proc/self/fd/" + QByteArray::number(out.fd);
        const auto linkAs = [&](const QByteArray &name) {
            return ::linkat(AT_FDCWD, descriptorPath.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0;
        };
        if (linkAs(targetName)) {
            written = out.close();
            if (!written)
                ::unlink(targetName.constData());
        } else if (errno == EEXIST) {
            temporary = QFile::encodeName(temporaryNameBeside(target));
            written = linkAs(temporary) && out.close() && renameOver(temporary, targetName);
        } else {
            written = false;
        }
    } else if (written) {
        written = out.close() && renameOver(temporary, targetName);
    }
    const int failure = errno;
    if (!written && !temporary.isEmpty())
        ::unlink(temporary.constData());
    if (end == CopyEnd::SourceFailed)
        return false;
    if (!written)
        failWrite(target, systemReason(failure));
    return true;
}
#else
bool copyFileReplacing(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // Register files are small: one read, one write.
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return false;
    QFile out(temporaryNameBeside(target));
    bool written = out.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)
                   && out.write(bytes) == bytes.size();
    out.close();
    std::error_code error;
    if (written && out.error() == QFileDevice::NoError)
        std::filesystem::rename(QFile::encodeName(out.fileName()).toStdString(),
                                QFile::encodeName(target).toStdString(), error);
    else
        written = false;
    if (!written || error) {
        out.remove();
        failWrite(target, error ? QString::fromStdString(error.message()) : out.errorString());
    }
    return true;
}
#endif

void writeLinesReplacing(const QString &path, const QList<QByteArray> &lines)
{
    QByteArray bytes;
    for (const QByteArray &line : lines)
        bytes += line + "\r\n";
    saveFileAtomically(path, bytes);
}

void writeTextLinesReplacing(const QString &path, const QStringList &lines)
{
    QList<QByteArray> bytes;
    bytes.reserve(lines.size());
    for (const QString &line : lines)
        bytes.append(textToAnsi(line));
    writeLinesReplacing(path, bytes);
}

bool readTextLines(const QString &path, QStringList &lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    lines = ansiToLines(bytes);
    return true;
}

} // namespace zolen
