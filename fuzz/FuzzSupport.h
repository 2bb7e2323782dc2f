#pragma once
// What the fuzz targets share: a program folder of their own for the whole run,
// and the fuzz input taken apart into the choices and texts a target needs.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace zolen::fuzz {

// A fresh program folder in the temporary folder, set once per process; the log,
// progress and breathe hooks stay unset, so long work runs silently.
const QString &fuzzHome();
// Removes a folder below fuzzHome() with all it holds, between two inputs.
void emptyFolder(const QString &folder);
// Writes bytes to a file, replacing it; aborts when it cannot (the target is broken then).
void writeBytes(const QString &path, const QByteArray &bytes);
QByteArray readBytes(const QString &path);
// A name the file system takes for one file or folder (at most 40 characters, no "/", no
// NUL, not "." or ".."): the targets leave other names out.
bool isPlainName(const QString &name);
// Every file below folder, as paths relative to it with "/".
QStringList filesBelow(const QString &folder);
// Aborts with the message when a property the target checks does not hold.
void require(bool condition, const char *what);
// The conversion of a register workbook writes nothing but report files named after the
// workbook (XZ0001.XLS gives XZ0001-4.CSV) in month folders of the store whose year and
// month are plain numbers; files of the folder xls/ are left out. Then empties the store.
void requireOnlyConvertedReports(const QString &store, const QString &bookStem);

// The input read from the front: small choices first, then texts or the rest.
class FuzzInput {
public:
    FuzzInput(const uint8_t *data, size_t size) : bytes(reinterpret_cast<const char *>(data), qsizetype(size)) {}

    bool atEnd() const { return position >= bytes.size(); }
    // 0 when the input is used up.
    quint8 byte();
    // A number in 0 .. count - 1.
    int choice(int count) { return count > 0 ? byte() % count : 0; }
    // Up to the next separator byte (dropped), or to the end.
    QByteArray takeUntil(char separator);
    QByteArray rest();

private:
    QByteArray bytes;
    qsizetype position = 0;
};

} // namespace zolen::fuzz
