/*
 * Copies the card's workbooks into the store and turns each stored copy into one CSV file per
 * report block, then stores the journals with the start of their lines cut off. A workbook's copy
 * in the store also marks it as done, so the order is copy first, convert second, and the copy is
 * removed again if the store refuses a CSV file. Faults in a workbook are logged and the run goes
 * on; a refused write ends it.
 */
#include "XlsCardImport.h"

#include "ImportRun.h"
#include "StoreFiles.h"

#include "program/ActivityLog.h"
#include "program/Progress.h"
#include "program/StoreFolders.h"
#include "text/FileList.h"
#include "text/TextHelpers.h"
#include "text/Translate.h"
#include "xls/Workbook.h"

#include <QFile>
#include <QFileInfo>

namespace zolen {

namespace {

constexpr int maxSheetRows = 10000;
// The eleventh empty row since the last data row ends the sheet.
constexpr int maxEmptyRows = 10;
constexpr int maxJournalLineLength = 1000;

// Blanks and control characters trimmed; a non-breaking space is text.
QString trimmedCell(const WorkbookSheet &sheet, int column, int row)
{
    return trimControls(cellRecordAt(sheet, column, row).text);
}

// Trimmed, every run of spaces reduced to one.
QString wordsOfCell(const WorkbookSheet &sheet, int column, int row)
{
    QString text = trimmedCell(sheet, column, row);
    replaceText(QStringLiteral("  "), QStringLiteral(" "), text);
    return text;
}

// The folder names come from the file's content: only plain numbers may form them.
bool isPlainYear(const QString &text)
{
    return text.size() == 4 && isAllDigits(text);
}

// The text is handed on as written, so both "3" and "03" pass. The length limit comes before
// toInt, which therefore cannot overflow.
bool isPlainMonth(const QString &text)
{
    return !text.isEmpty() && text.size() <= 2 && isAllDigits(text) && text.toInt() >= 1
           && text.toInt() <= 12;
}

// A code without a case keeps the number in force. Before the first known code that is 0, for
// which no file is written.
int reportNumberOfCode(int code, int current)
{
    switch (code) {
    case 11: return 1;
    case 12: return 2;
    case 14: return 4;
    case 15: return 5;
    case 16: return 6;
    case 17: return 11;
    default: return current;
    }
}

// The store refused a report file: no fault of the workbook's, so it ends the run.
class StoreWriteError : public Error {
public:
    using Error::Error;
};

void writeReportFile(const QString &folder, const QString &upperName, int report,
                 const QStringList &lines)
{
    QString name = upperName;
    // "XZ0315.XLS" with report 4 becomes "XZ0315-4.CSV".
    replaceText(QStringLiteral(".XLS"), QStringLiteral("-%1.CSV").arg(report), name);
    try {
        writeTextLinesReplacing(folder + name, lines);
    } catch (const Error &error) {
        // Changes the type so that convertXlsFile can tell a refused write from a fault in the
        // workbook, which would only be logged.
        throw StoreWriteError(error.message());
    }
}

void storeJournal(const QString &source, const QString &target)
{
    QStringList lines;
    if (!readTextLines(source, lines))
        throw Error(fillFormat(translate("Impossible de lire le fichier %s"), {source}));
    // The first two characters of each line are dropped and at most 1000 kept. A line of two
    // characters or fewer becomes an empty line, so the number of lines stays the same.
    for (QString &line : lines)
        line = line.mid(2, maxJournalLineLength);
    writeTextLinesReplacing(target, lines);
}

} // namespace

void convertXlsSheet(const WorkbookSheet &sheet, const QString &upperName, bool includeXReports)
{
    // The date is the second word of A1: "DATE 15/03/2024" gives "15/03/2024", then month "03" and
    // year "2024". The day is not checked.
    const QString date = fieldOfText(2, wordsOfCell(sheet, 0, 0), QStringLiteral(" "));
    const QString month = fieldOfText(2, date, QStringLiteral("/"));
    const QString year = fieldOfText(3, date, QStringLiteral("/"));
    if (!isPlainYear(year) || !isPlainMonth(month))
        throw Error(fillFormat(translate("Date invalide dans la cellule A1: %s"), {date}));
    const QString folder = storeMonthFolder(year, month);

    // 0 means that no report block is open yet.
    int report = 0;
    int emptyRows = 0;
    QString cashier;
    QStringList lines;
    // Row 0 held the date. The upper limit bounds the loop however the sheet is filled.
    for (int row = 1; row <= maxSheetRows; ++row) {
        QString label = wordsOfCell(sheet, 0, row);
        if (label.isEmpty()) {
            if (++emptyRows > maxEmptyRows)
                break;
            continue;
        }
        if (label.startsWith(QLatin1Char('Z')) || (includeXReports && label.startsWith(QLatin1Char('X')))) {
            // A header closes the block before it, so that block's file is written now, before
            // lines is started anew.
            if (report > 0)
                writeReportFile(folder, upperName, report, lines);
            const QString codeText = fieldOfText(2, label, QStringLiteral(" "));
            bool isNumber = false;
            const int code = codeText.toInt(&isNumber);
            // Raising here leaves the files of the earlier blocks in the store; the block being
            // read has not been started.
            if (!isNumber)
                throw Error(fillFormat(translate("'%s' n'est pas un nombre entier valide"), {codeText}));
            report = reportNumberOfCode(code, report);
            // Each CSV file opens with two lines, the date and the report number, and the
            // assignment drops the rows of the previous block.
            lines = QStringList{date, QString::number(report)};
            continue;
        }
        if (label.contains(QStringLiteral("PRIX")) || label.contains(QStringLiteral("TOTAL")))
            continue;
        QString first = trimmedCell(sheet, 1, row);
        QString second = trimmedCell(sheet, 2, row);
        // A row with only a label carries no data. In report 11 it names the cashier when it
        // starts with a number: "3 CAISSE" sets "CAISSE", which then applies to the rows below
        // until the next such row.
        if (first.isEmpty() && second.isEmpty()) {
            if (report == 11) {
                bool isNumber = false;
                fieldOfText(1, label, QStringLiteral(" ")).toInt(&isNumber);
                if (isNumber)
                    cashier = fieldOfText(2, label, QStringLiteral(" "));
            }
            continue;
        }
        // Past the test above at least one of the two cells is filled; the other becomes "0" so
        // that every line has all its fields.
        if (first.isEmpty())
            first = QStringLiteral("0");
        if (second.isEmpty())
            second = QStringLiteral("0");
        // The comma separates the CSV fields, so "12,50" must become "12.50" and a label must not
        // contain one either.
        for (QString *text : {&second, &first, &label})
            replaceText(QStringLiteral(","), QStringLiteral("."), *text);
        if (report == 11) {
            // A lone amount stands in the first column but belongs in the last field: cells
            // "25.00" and empty give "0,25.00", while "3" and "25.00" keep their order.
            if (second == QLatin1String("0"))
                lines.append(fillFormat(QStringLiteral("%d,%s,%s,%s,%s"), {11, cashier, label, second, first}));
            else
                lines.append(fillFormat(QStringLiteral("%d,%s,%s,%s,%s"), {11, cashier, label, first, second}));
        } else if (report > 0) {
            // Rows above the first known header have no report and are dropped.
            lines.append(fillFormat(QStringLiteral("%s,%s,%s"), {label, first, second}));
        }
        // Reached only by rows with data: headers, cashier rows and totals leave the count of
        // empty rows as it is.
        emptyRows = 0;
    }
    // No header follows the last block, so it is written here.
    if (report > 0)
        writeReportFile(folder, upperName, report, lines);
}

void convertXlsFile(const QString &path, bool includeXReports)
{
    const QString upperName = QFileInfo(path).fileName().toUpper();
    Workbook book;
    // Holds the message of a refused write until the workbook has been released; raising it inside
    // the handler would skip unlockHistory and endBookUpdate.
    QString refusal;
    beginBookUpdate(book);
    lockHistory(book);
    try {
        try {
            loadWorkbook(book, path);
        } catch (const std::exception &) {
            // Whatever the loader raised is replaced by one message with the file name, which the
            // outer handler logs.
            throw Error(translate("Fichier") + QStringLiteral(" ") + QFileInfo(path).fileName()
                            + QStringLiteral(": ") + translate("format invalide"));
        }
        // Only the last sheet of the workbook is read.
        convertXlsSheet(sheetAt(book, sheetCountOf(book) - 1), upperName, includeXReports);
    } catch (const StoreWriteError &error) {
        // This handler has to stand before the one for Error, its base class, which would
        // otherwise take the exception and merely log it.
        refusal = error.message();
    } catch (const Error &error) {
        // The run continues and the copy stays in the store, unlike after a refused write.
        logLine(translate("Erreur") + QStringLiteral(":") + path);
        logLine(error.message());
    } catch (const std::exception &error) {
        logLine(translate("Erreur") + QStringLiteral(":") + path);
        logLine(QString::fromLocal8Bit(error.what()));
    }
    unlockHistory(book);
    endBookUpdate(book);
    if (!refusal.isEmpty()) {
        // Without its copy the workbook is converted again at the next import.
        QFile::remove(path);
        throw Error(refusal);
    }
}

void importFromXlsCard(ImportRun &run)
{
    const QString xlsFolder = storeXlsFolder();
    const QString dataFolder = storeRootFolder();
    FileList card;
    card.addMatching(run.cardFolder, QStringLiteral("xz*.xls"), false, plainFiles);
    FileList store;
    // With readAllFolders the list stays empty, so no workbook counts as stored and all are copied
    // and converted again.
    if (!run.readAllFolders)
        store.addMatching(xlsFolder, QStringLiteral("xz*.xls"), false, plainFiles);
    const StoreIndex storedBooks(store);
    ProgressScope shown(ProgressBar::Files);
    startProgress(ProgressBar::Files, QString(), card.count());
    for (int i = 0; i < card.count(); ++i) {
        setProgressPosition(ProgressBar::Files, i + 1);
        // Names are put in capitals for both the lookup and the target, whatever their case on the
        // card.
        const QString name = card.entryAt(i).name.toUpper();
        if (storedBooks.holds(name, card.sizeAt(i)))
            continue;
        const QString target = xlsFolder + name;
        // False means that the card file could not be read; an unwritable target raises Error
        // instead and ends the import.
        if (copyFileReplacing(card.pathAt(i), target)) {
            ++run.copiedCount;
        } else {
            checkCardPresent(run);
            ++run.failedCount;
        }
        convertXlsFile(target, run.settings.options.includeXReports);
    }

    FileList journals;
    journals.addMatching(run.cardFolder, QStringLiteral("j*.txt"), false, plainFiles);
    FileList storedJournalList;
    if (!run.readAllFolders)
        storedJournalList.addMatching(dataFolder, QStringLiteral("J*.TXT"), false, plainFiles);
    const StoreIndex storedJournals(storedJournalList);
    // The journals are a second pass with their own count, so the bar starts over.
    startProgress(ProgressBar::Files, QString(), journals.count());
    for (int i = 0; i < journals.count(); ++i) {
        setProgressPosition(ProgressBar::Files, i + 1);
        const QString name = journals.entryAt(i).name.toUpper();
        if (storedJournals.holds(name, journals.sizeAt(i)))
            continue;
        // An unreadable journal raises Error and leaves the import, where an unreadable workbook
        // is only counted as failed.
        storeJournal(journals.pathAt(i), dataFolder + name);
        ++run.copiedCount;
    }
    checkCardPresent(run);
}

} // namespace zolen
