#pragma once
// Small helpers shared by the tests: fixtures in temporary folders, a fixed
// locale for the duration of a test, the command-line program as a process.
#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>

namespace zolen {

class WorkbookSheet;

namespace testSupport {

// Sets the default locale (what the program reads as the regional settings)
// and restores the previous one when it goes out of scope.
class ScopedLocale {
public:
    explicit ScopedLocale(const QString &name);
    ~ScopedLocale();
    ScopedLocale(const ScopedLocale &) = delete;
    ScopedLocale &operator=(const ScopedLocale &) = delete;

private:
    QLocale previous;
};

// Limits the size of files this process writes (as a full disk would), and lifts the
// limit when it goes out of scope. Binds even a privileged user; Unix only.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(qint64 bytes);
    ~ScopedFileSizeLimit();
    ScopedFileSizeLimit(const ScopedFileSizeLimit &) = delete;
    ScopedFileSizeLimit &operator=(const ScopedFileSizeLimit &) = delete;

private:
    qint64 savedCurrent;
    void (*savedHandler)(int);
};

// Writes bytes to a file, creating its folders.
void writeFile(const QString &path, const QByteArray &bytes);
QByteArray readFile(const QString &path);

struct ProcessResult {
    int exitCode = -1;
    QString out;
    QString err;
};

// The message of the Error the action raises; empty when it raises none.
QString errorMessageOf(const std::function<void()> &action);
// The French message of a file that cannot be written: the program's own words, and the
// system's reason, if any, after them in brackets, never alone.
bool isCannotWriteMessage(const QString &message, const QString &file);

// A sheet as text: one entry per row, its cells joined by "|", trailing empty cells dropped.
QStringList sheetGrid(const WorkbookSheet &sheet);
// The rows 2 to 299 of a sheet that the writers cut into pieces of about 100 cells, which
// differ: rows without cells, rows of up to 9 numbers, the widest cells of columns 0 and 7
// in the first piece only, of column 1 in the last.
void fillSheetOfPieces(WorkbookSheet &sheet);

// Runs build/zolen-cli with the arguments and waits for it.
ProcessResult runCli(const QStringList &arguments);

// The workbook reader program held at its start until released: a run that reads a
// register's workbook (an import of models 5 and 7) stays in progress while a test
// acts. The real reader comes back when it goes out of scope.
class HeldWorkbookReader {
public:
    HeldWorkbookReader();
    ~HeldWorkbookReader();
    HeldWorkbookReader(const HeldWorkbookReader &) = delete;
    HeldWorkbookReader &operator=(const HeldWorkbookReader &) = delete;

    // A run has started the reader, which waits; false when none did in time. The
    // window's events are handled meanwhile.
    bool waitUntilHeld();
    // Lets every reader, waiting or still to come, read its workbook.
    void release();

private:
    QTemporaryDir folder;
};

// Each test starts as a first start: an empty program folder, no settings overridden.
class FreshProgramState : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    QTemporaryDir home;
};

} // namespace testSupport

} // namespace zolen
