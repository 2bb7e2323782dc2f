/*
 * Gives the tests their common tools: guards that change process-wide settings and undo this in
 * their destructors, file and error helpers, sheets as filled fixtures or as text, and the
 * command-line program run as a process. The held reader works through marker files: a shell
 * script stands in for the workbook reader, creates "held" when it starts and waits for "go"
 * before it hands over to the real one.
 */
#include "TestSupport.h"

#include "program/ActivityLog.h"
#include "settings/IniFile.h"
#include "text/ProgramFolder.h"
#include "text/TextHelpers.h"
#include "xls/Workbook.h"
#include "xls/XlsReader.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <stdexcept>
#include <sys/resource.h>

namespace zolen {

namespace testSupport {

// The previous default is taken in the initialiser, before the body replaces it.
ScopedLocale::ScopedLocale(const QString &name) : previous(QLocale())
{
    QLocale::setDefault(QLocale(name));
}

ScopedLocale::~ScopedLocale() { QLocale::setDefault(previous); }

ScopedFileSizeLimit::ScopedFileSizeLimit(qint64 bytes)
{
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
        throw std::runtime_error("cannot read the file-size limit");
    savedCurrent = qint64(limit.rlim_cur);
    // Past the limit a write fails instead of killing the process.
    savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the soft
    // one again without privileges.
    limit.rlim_cur = rlim_t(bytes);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        throw std::runtime_error("cannot set the file-size limit");
}

ScopedFileSizeLimit::~ScopedFileSizeLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(savedCurrent);
    setrlimit(RLIMIT_FSIZE, &limit);
    // The signal's handler comes back only after the limit is lifted, so no write in between can
    // kill the process.
    std::signal(SIGXFSZ, savedHandler);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write fixture " + path.toStdString());
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

// Only Error is caught; an exception of another type passes through to the test.
QString errorMessageOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Error &error) {
        return error.message();
    }
    return QString();
}

bool isCannotWriteMessage(const QString &message, const QString &file)
{
    const QString words = QString::fromUtf8("Impossible d'écrire le fichier ") + file;
    // The blank and the two brackets make three characters, so the length test demands at least
    // one character of reason: " ()" is refused.
    return message == words
           || (message.startsWith(words + QStringLiteral(" (")) && message.endsWith(u')')
               && message.size() > words.size() + 3);
}

void fillSheetOfPieces(WorkbookSheet &sheet)
{
    for (int row = 2; row < 300; ++row) {
        if (row % 17 == 0)
            continue;  // rows without cells
        // Row 20, for example, gets "k20" in column 0 and, as 20 % 9 is 2, the numbers 16 and 17
        // in columns 6 and 7. The remainder by 40 makes texts recur down the sheet.
        setCellRecord(sheet, row % 5, row, CellRecord{QStringLiteral("k%1").arg(row % 40), CellStyle()});
        for (int column = 6; column < 6 + row % 9; ++column)
            setCellNumber(sheet, column, row, row * 0.5 + column, CellStyle());
    }
    // Written after the loop, because the number at column 7 of row 3 replaces one the loop has
    // put there.
    setCellRecord(sheet, 0, 3, CellRecord{QStringLiteral("a designation of thirty chars."), CellStyle()});
    setCellNumber(sheet, 7, 3, 1234567.25, CellStyle());
    setCellRecord(sheet, 1, 299, CellRecord{QStringLiteral("the last one"), CellStyle()});
}

QStringList sheetGrid(const WorkbookSheet &sheet)
{
    QStringList rows;
    for (int r = 0; r < sheet.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < sheet.columnCount(); ++c)
            cells << cellRecordAt(sheet, c, r).text;
        // A row without cells becomes an empty string and is kept, so an index in the list is
        // still the row number.
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        rows << cells.join('|');
    }
    return rows;
}

ProcessResult runCli(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(ZOLEN_BINARY_DIR "/zolen-cli"), arguments);
    ProcessResult result;
    // Also false when the program could not be started; errorString() tells the cases apart. The
    // exit code then stays at -1, as it is for a crash.
    if (!process.waitForFinished(120000)) {
        result.err = QStringLiteral("zolen-cli did not finish: ") + process.errorString();
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

HeldWorkbookReader::HeldWorkbookReader()
{
    const QString script = folder.filePath("held-reader");
    // The folder gone (the test has ended) lets the reader go too.
    const QString held = folder.filePath("held"), go = folder.filePath("go");
    // The real reader's path is put into the script now, before the script takes its place; asked
    // for later, it would name the script itself. exec keeps the process and its arguments, so the
    // caller goes on talking to the process it started. The paths stand in single quotes and must
    // not contain one.
    writeFile(script, ("#!/bin/sh\ntouch '" + held + "'\nwhile [ -d '" + folder.path() + "' ] && [ ! -e '" + go
                       + "' ]; do sleep 0.02; done\nexec '" + workbookReaderProgram() + "' \"$@\"\n")
                          .toUtf8());
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setWorkbookReaderProgram(script);
}

HeldWorkbookReader::~HeldWorkbookReader()
{
    // Readers still waiting are let go before the folder with the script is removed.
    release();
    setWorkbookReaderProgram(QString());
}

bool HeldWorkbookReader::waitUntilHeld()
{
    const QDeadlineTimer deadline(30000);
    while (!QFile::exists(folder.filePath("held")) && !deadline.hasExpired()) {
        // A run driven by the event loop could not get as far as starting the reader without this.
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    return QFile::exists(folder.filePath("held"));
}

void HeldWorkbookReader::release()
{
    // The script only tests that the file exists. It is left in place, so later readers pass
    // without waiting.
    writeFile(folder.filePath("go"), QByteArray());
}

void FreshProgramState::SetUp()
{
    ASSERT_TRUE(home.isValid());
    setProgramFolder(home.path());
    clearProgramIniOverrides();
}

void FreshProgramState::TearDown()
{
    clearProgramIniOverrides();
    // A sink set by a test may refer to its local variables, which are gone by the next test.
    setLogSink(nullptr);
}

} // namespace testSupport

} // namespace zolen
