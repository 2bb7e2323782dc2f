/*
 * Turns a month folder of report files into the sheets of an Excel workbook. BuildMonthWorkbook
 * empties the book, ReadMonth fills the report tables from the files that match the current
 * model's mask, and WriteSheets writes a sheet for each table whose option is on. The tables carry
 * the data between the two steps, so reading must come first: the day range of the sheets is taken
 * from what was read.
 */
#include "zolUexcel.h"
#include "app/zolUglobal.h"
#include "import/utiUFileList.h"
#include "localisation/utiULocaTraduc.h"

namespace {

// Sheet captions become capitals by the ASCII rule: accented letters keep their case.
QString AsciiUpper(QString text)
{
    // A letter outside a to z, such as é, fails the test and stays, so "Légumes" gives "LéGUMES".
    for (QChar &c : text)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 'a' + 'A');
    return text;
}

} // namespace

void ReadMonth(TreportTables &tables, const QString &monthFolder)
{
    TaFile file;
    TFileList files;
    ProgressStart(TProgressBar::Files, QString(), 0);
    TProgressShown shown(TProgressBar::Files);
    // The tables are emptied before the early return below, so a month without files ends with an
    // empty day range and not with the previous month's data.
    tables.ClearTables();
    files.AddFullFilesInPathMask(monthFolder, ModelReportMask(CurrentModel), false, faArchive);
    if (files.Count() == 0)
        return;
    ProgressStart(TProgressBar::Files, QString(), files.Count());
    for (int i = 0; i < files.Count(); ++i) {
        ProgressPosition(TProgressBar::Files, i + 1);
        LetWindowBreathe();
        file.LoadFile(files.Strings(i));
        switch (file.ReportNo) {
        // Reports 3, 10 and 20 have no table and are skipped silently; another number without a
        // table, say 7, is logged and the loop goes on.
        case 3: case 10: case 20:
            break;
        default:
            if (Tdata *table = tables.TableOf(file.ReportNo))
                table->ReadFile(file);
            else
                LogFmt("Invalid File Id (%d)-%s", {file.ReportNo, file.FileName});
            break;
        }
    }
    LogFmt(" - " + Translate("Zolen a trouvé des données du %s au %s"),
           {DateToShortText(tables.FirstDay()), DateToShortText(tables.LastDay())});
}

void WriteSheets(TreportTables &tables, Workbook &book)
{
    const int first = tables.FirstDay();
    const int last = tables.LastDay();
    const struct {
        const bool &enabled;
        Tdata &table;
        QString caption;
    } sheets[] = {
        {optUse001, tables.tblFonctions, Translate("FONCTIONS")},
        {optUse002, tables.tblTransactions, Translate("TRANSACTIONS")},
        {optUse004, tables.tblPlu, Translate("ARTICLES PLU")},
        {optUse005, tables.tblDepartements, Translate("DEPARTEMENTS")},
        {optUse006, tables.tblGroupes, Translate("GROUPES")},
        {optUse009, tables.tblHoraire, Translate("HORAIRE")},
        {optUse011, tables.tblCaissiers, Translate("CAISSIERS")},
        {optUse016, tables.tblEan, Translate("ARTICLES EAN")},
    };
    for (const auto &sheet : sheets)
        if (sheet.enabled)
            sheet.table.WriteSheet(book, AsciiUpper(sheet.caption), first, last);
}

bool BuildMonthWorkbook(TreportTables &tables, Workbook &book, const QString &monthFolder)
{
    BookClear(book);
    LogLine(Translate("Importation des fichiers dans Excel") + "...");
    try {
        ReadMonth(tables, monthFolder);
        WriteSheets(tables, book);
        return true;
    } catch (const EZolError &error) {
        LogError(error.message());
    } catch (const std::exception &error) {
        LogError(QString::fromLocal8Bit(error.what()));
    }
    // Reached after a logged exception; sheets written before it are still in the book.
    return false;
}
