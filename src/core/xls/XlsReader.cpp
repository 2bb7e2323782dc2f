#include "XlsReader.h"

#include "CellStream.h"

#include "text/ProgramFolder.h"
#include "text/TextHelpers.h"
#include "text/Translate.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace zolen {

namespace {

QString chosenReaderProgram;

// A register's workbook is read in well under a second; a reader that runs this long hangs.
constexpr int readerTimeLimitMilliseconds = 120 * 1000;

Error unreadable(const QString &path, int error)
{
    return Error(fillFormat(translate("Le fichier %s n'est pas un classeur Excel lisible (erreur FreeXL %d)."),
                            {QDir::toNativeSeparators(path), error}));
}

// The reader stopped without an answer: crashed, hung or cut short.
Error readerFailed(const QString &path)
{
    return Error(fillFormat(translate("Le fichier %s n'est pas un classeur Excel lisible."),
                            {QDir::toNativeSeparators(path)}));
}

} // namespace

QString workbookReaderProgram()
{
    if (!chosenReaderProgram.isEmpty())
        return chosenReaderProgram;
#ifdef Q_OS_WIN
    return programLayout().helperFolder + QStringLiteral("/zolen-xlsread.exe");
#else
    return programLayout().helperFolder + QStringLiteral("/zolen-xlsread");
#endif
}

void setWorkbookReaderProgram(const QString &path)
{
    chosenReaderProgram = path;
}

void loadWorkbook(Workbook &book, const QString &path)
{
    if (!QFileInfo(path).isFile())
        throw Error(fillFormat(QStringLiteral("Invalid file %s name"), {path}));
    QProcess reader;
    reader.setStandardErrorFile(QProcess::nullDevice());
    reader.start(workbookReaderProgram(), {path}, QIODevice::ReadOnly);
    if (!reader.waitForStarted())
        throw Error(withSystemReason(fillFormat(translate("Le programme %s qui lit les classeurs Excel ne démarre pas"),
                                                {QDir::toNativeSeparators(workbookReaderProgram())}),
                                     reader.errorString()));
    // Runs are off the window's thread: waiting here blocks nobody.
    if (reader.state() != QProcess::NotRunning && !reader.waitForFinished(readerTimeLimitMilliseconds)
        && reader.state() != QProcess::NotRunning) {
        reader.kill();
        reader.waitForFinished();
        throw readerFailed(path);
    }
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0)
        throw readerFailed(path);

    QByteArray answer = reader.readAllStandardOutput();
    QBuffer buffer(&answer);
    buffer.open(QIODevice::ReadOnly);
    // Read into a book of its own so that a failure leaves the target as it was.
    Workbook loaded;
    int status = 0;
    beginBookUpdate(loaded);
    const bool whole = readCellStream(buffer, status, loaded);
    endBookUpdate(loaded);
    if (!whole)
        throw readerFailed(path);
    if (status != 0)
        throw unreadable(path, status);
    book.replaceSheets(loaded);
}

} // namespace zolen
