#include "JournalText.h"

#include "text/TextFiles.h"
#include "text/TextHelpers.h"
#include "text/Translate.h"

#include <QFile>

#include <algorithm>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace zolen {

namespace {

#ifdef Q_OS_UNIX
// A file read from its start through the system's own calls: Qt's file asks for the
// file's status twice on opening, and a search opens thousands of journals.
class JournalFile {
public:
    explicit JournalFile(const QString &path)
        : descriptor(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC))
    {
    }
    ~JournalFile()
    {
        if (descriptor >= 0)
            ::close(descriptor);
    }
    JournalFile(const JournalFile &) = delete;
    JournalFile &operator=(const JournalFile &) = delete;

    bool isOpen() const { return descriptor >= 0; }
    // Up to size bytes, fewer only at the end of the file; -1 when reading fails.
    qint64 read(char *data, qint64 size)
    {
        qint64 done = 0;
        while (done < size) {
            const ssize_t got = ::read(descriptor, data + done, size_t(size - done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return -1;
            if (got == 0)
                break;
            done += got;
        }
        return done;
    }

private:
    const int descriptor;
};
#else
class JournalFile {
public:
    explicit JournalFile(const QString &path) : file(path) { file.open(QIODevice::ReadOnly | QIODevice::Unbuffered); }

    bool isOpen() const { return file.isOpen(); }
    // Up to size bytes, fewer only at the end of the file; -1 when reading fails.
    qint64 read(char *data, qint64 size) { return file.read(data, size); }

private:
    QFile file;
};
#endif

} // namespace

JournalRead readJournalBytes(const QString &path, QByteArray &bytes)
{
    bytes.resize(0); // keeps the room
    JournalFile file(path);
    if (!file.isOpen())
        return JournalRead::Failed;
    for (;;) {
        const qsizetype held = bytes.size();
        // Room grows by doubling, up to the cap and one block and never past it.
        if (bytes.capacity() < held + journalReadBlockBytes)
            bytes.reserve(qMin(qMax(2 * bytes.capacity(), held + journalReadBlockBytes),
                               maxShownJournalBytes + journalReadBlockBytes));
        bytes.resize(held + journalReadBlockBytes);
        const qint64 read = file.read(bytes.data() + held, journalReadBlockBytes);
        if (read < 0) {
            bytes.resize(0);
            return JournalRead::Failed;
        }
        char *block = bytes.data() + held;
        char *blockEnd = block + read;
        if (std::memchr(block, '\0', size_t(read)))
            blockEnd = std::remove(block, blockEnd, '\0');
        bytes.resize(blockEnd - bytes.data());
        if (bytes.size() > maxShownJournalBytes) {
            bytes.resize(maxShownJournalBytes);
            return JournalRead::Cut;
        }
        if (read < journalReadBlockBytes) // a file reads short only at its end
            return JournalRead::Whole;
    }
}

bool readJournalText(const QString &path, QString &text)
{
    QByteArray bytes;
    const JournalRead read = readJournalBytes(path, bytes);
    if (read == JournalRead::Failed)
        return false;
    QStringList lines = ansiToLines(bytes);
    if (read == JournalRead::Cut)
        lines.append(fillFormat(translate("(journal coupé: seuls les %d premiers Mo sont affichés)"),
                            {int(maxShownJournalBytes / (1024 * 1024))}));
    text = lines.join(QLatin1Char('\n'));
    return true;
}

} // namespace zolen
