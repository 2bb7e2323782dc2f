/*
 * Copies the workbooks of the card into the store, then turns the last sheet of each copied book
 * into one CSV file per report, in the folder of the month named in cell A1. The journals follow,
 * rewritten line by line. A book that cannot be converted is logged and the run goes on, whereas a
 * journal that cannot be read or a vanished card stops the run.
 */
#include "import/zolUimportXls.h"

#include "app/zolUglobal.h"
#include "common/utiUStrings.h"
#include "import/utiUFileList.h"
#include "import/zolUimportRun.h"
#include "import/zolUstoreFiles.h"
#include "localisation/utiULocaTraduc.h"
#include "reports/zolUworkbook.h"

#include <QFileInfo>

namespace {

constexpr int maxSheetRows = 10000;
constexpr int maxEmptyRows = 10;
constexpr int maxJournalLineLength = 1000;

// Trimmed, every run of spaces reduced to one.
QString CellWords(const WorkbookSheet &sheet, int column, int row)
{
    QString text = CellRecordAt(sheet, column, row).text.trimmed();
    ReplaceText(QStringLiteral("  "), QStringLiteral(" "), text);
    return text;
}

// The folder names come from the file's content: only plain numbers may form them.
bool IsPlainYear(const QString &text)
{
    return text.size() == 4 && IsAllDigits(text);
}

bool IsPlainMonth(const QString &text)
{
    // The digit test comes first, so toInt sees no sign or space. "3" and "03" pass, "0" and "13"
    // do not.
    return !text.isEmpty() && text.size() <= 2 && IsAllDigits(text) && text.toInt() >= 1
           && text.toInt() <= 12;
}

// An unlisted code keeps the current number. That is 0 before the first known code, and under 0 no
// line is collected and no file written.
int ReportNumberOfCode(int code, int current)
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

void WriteReport(const QString &folder, const QString &upperName, int report,
                 const QStringList &lines)
{
    QString name = upperName;
    // "XZ01.XLS" with report 4 becomes "XZ01-4.CSV", so the report numbers of one book go to
    // separate files.
    ReplaceText(QStringLiteral(".XLS"), QStringLiteral("-%1.CSV").arg(report), name);
    WriteTextLinesReplacing(folder + name, lines);
}

void StoreJournal(const QString &source, const QString &target)
{
    QStringList lines;
    // Raised before the target is written, so an unreadable journal does not leave an empty one in
    // the store.
    if (!ReadTextLines(source, lines))
        throw EZolError(Format(Translate("Impossible de lire le fichier %s"), {source}));
    for (QString &line : lines)
        line = line.mid(2, maxJournalLineLength);
    WriteTextLinesReplacing(target, lines);
}

} // namespace

// Walks down column 0 as a small state machine: a heading row opens a report, the rows below add
// lines to it, and the next heading or the end of the scan writes it.
void ConvertXlsSheet(const WorkbookSheet &sheet, const QString &upperName)
{
    // A first cell such as "DATE 15/03/2024" gives the date as its second word, then month 03 and
    // year 2024 as the parts between the slashes.
    const QString date = FieldOfText(2, CellWords(sheet, 0, 0), QStringLiteral(" "));
    const QString month = FieldOfText(2, date, QStringLiteral("/"));
    const QString year = FieldOfText(3, date, QStringLiteral("/"));
    if (!IsPlainYear(year) || !IsPlainMonth(month))
        throw EZolError(Format(Translate("Date invalide dans la cellule A1: %s"), {date}));
    const QString folder = MonthFolder(year, month);

    int report = 0;
    int emptyRows = 0;
    QString cashier;
    QStringList lines;
    for (int row = 1; row <= maxSheetRows; ++row) {
        QString label = CellWords(sheet, 0, row);
        if (label.isEmpty()) {
            // The eleventh empty label ends the scan. The count restarts only at a row with
            // values, so headings and skipped rows in between do not reset it.
            if (++emptyRows > maxEmptyRows)
                break;
            continue;
        }
        if (label.startsWith(QLatin1Char('Z')) || (optIncludeX && label.startsWith(QLatin1Char('X')))) {
            // The finished report is written before the new code is read, so it is kept even if
            // that code raises an error.
            if (report > 0)
                WriteReport(folder, upperName, report, lines);
            const QString codeText = FieldOfText(2, label, QStringLiteral(" "));
            bool isNumber = false;
            const int code = codeText.toInt(&isNumber);
            if (!isNumber)
                throw EZolError(Format(Translate("'%s' n'est pas un nombre entier valide"), {codeText}));
            report = ReportNumberOfCode(code, report);
            // Each report opens with two lines of its own, the date and the report number.
            lines = QStringList{date, QString::number(report)};
            continue;
        }
        // Comes after the heading test, so a label that starts with Z opens a report even if it
        // contains TOTAL.
        if (label.contains(QStringLiteral("PRIX")) || label.contains(QStringLiteral("TOTAL")))
            continue;
        QString first = CellRecordAt(sheet, 1, row).text.trimmed();
        QString second = CellRecordAt(sheet, 2, row).text.trimmed();
        if (first.isEmpty() && second.isEmpty()) {
            // In report 11 a row without values can name the cashier for the lines below: "2
            // CAISSE" sets "CAISSE", which stays until the next such row. A label that does not
            // begin with a number changes nothing.
            if (report == 11) {
                bool isNumber = false;
                FieldOfText(1, label, QStringLiteral(" ")).toInt(&isNumber);
                if (isNumber)
                    cashier = FieldOfText(2, label, QStringLiteral(" "));
            }
            continue;
        }
        // At least one of the two is filled here; the other becomes "0" so that the line keeps its
        // number of fields.
        if (first.isEmpty())
            first = QStringLiteral("0");
        if (second.isEmpty())
            second = QStringLiteral("0");
        // The comma separates the fields of a line, so "12,50" must become "12.50", and a comma in
        // the label would shift the fields after it.
        for (QString *text : {&second, &first, &label})
            ReplaceText(QStringLiteral(","), QStringLiteral("."), *text);
        if (report == 11) {
            // A lone value moves to the last field: first "5" with second empty ends in "0,5",
            // while "2" and "5" end in "2,5".
            if (second == QLatin1String("0"))
                lines.append(Format(QStringLiteral("%d,%s,%s,%s,%s"), {11, cashier, label, second, first}));
            else
                lines.append(Format(QStringLiteral("%d,%s,%s,%s,%s"), {11, cashier, label, first, second}));
        } else if (report > 0) {
            lines.append(Format(QStringLiteral("%s,%s,%s"), {label, first, second}));
        }
        emptyRows = 0;
    }
    // No heading follows the last report, so it is written here.
    if (report > 0)
        WriteReport(folder, upperName, report, lines);
}

void ConvertXlsFile(const QString &path)
{
    const QString upperName = QFileInfo(path).fileName().toUpper();
    Workbook book;
    // The update and the lock are released at the end of the method, so the handlers below log and
    // fall through instead of returning.
    BookBeginUpdate(book);
    HistoryLock(book);
    try {
        try {
            BookLoadFromFile(book, path);
        } catch (const std::exception &) {
            // Whatever the loader reported, the log gets one message that names the file.
            throw EZolError(Translate("Fichier") + QStringLiteral(" ") + QFileInfo(path).fileName()
                            + QStringLiteral(": ") + Translate("format invalide"));
        }
        ConvertXlsSheet(BookSheet(book, BookPageCount(book) - 1), upperName);
    } catch (const EZolError &error) {
        LogLine(Translate("Erreur") + QStringLiteral(":") + path);
        LogLine(error.message());
    } catch (const std::exception &error) {
        LogLine(Translate("Erreur") + QStringLiteral(":") + path);
        LogLine(QString::fromLocal8Bit(error.what()));
    }
    HistoryUnlock(book);
    BookEndUpdate(book);
}

void ImportFromCardXls(TImportRun &run)
{
    const QString xlsFolder = XlsFolder();
    const QString dataFolder = DataFolder();
    TFileList card;
    card.AddFullFilesInPathMask(run.CardFolder, QStringLiteral("xz*.xls"), false, faArchive);
    TFileList store;
    // With AllDirs the list stays empty, so no book counts as stored and each one is copied and
    // converted again.
    if (!run.AllDirs)
        store.AddFullFilesInPathMask(xlsFolder, QStringLiteral("xz*.xls"), false, faArchive);
    const TStoreIndex storedBooks(store);
    TProgressShown shown(TProgressBar::Files);
    ProgressStart(TProgressBar::Files, QString(), card.Count());
    for (int i = 0; i < card.Count(); ++i) {
        NextFile(i + 1);
        const QString name = card.Info(i).Name.toUpper();
        if (storedBooks.Holds(name, card.SizeofFile(i)))
            continue;
        const QString target = xlsFolder + name;
        if (CopyFileReplacing(card.Strings(i), target))
            ++run.CopiedCount;
        else
            CheckCardPresent(run);
        // Reads the stored copy, not the card.
        ConvertXlsFile(target);
    }

    JournalListUpToDate = false;

    TFileList journals;
    journals.AddFullFilesInPathMask(run.CardFolder, QStringLiteral("j*.txt"), false, faArchive);
    TFileList storedJournalList;
    if (!run.AllDirs)
        storedJournalList.AddFullFilesInPathMask(dataFolder, QStringLiteral("J*.TXT"), false, faArchive);
    const TStoreIndex storedJournals(storedJournalList);
    ProgressStart(TProgressBar::Files, QString(), journals.Count());
    for (int i = 0; i < journals.Count(); ++i) {
        NextFile(i + 1);
        const QString name = journals.Info(i).Name.toUpper();
        if (storedJournals.Holds(name, journals.SizeofFile(i)))
            continue;
        StoreJournal(journals.Strings(i), dataFolder + name);
        ++run.CopiedCount;
    }
    // Searches in a missing folder add nothing, so without this check a lost card would look like
    // a card with no new files.
    CheckCardPresent(run);
}
