/*
 * Turns a month folder into a workbook in two stages that meet only in the report tables.
 * readMonth takes the files one after another from a ReportFileReader and passes each to the table
 * of its report number, for disabled kinds as well. writeSheets then applies the options and lets
 * the enabled tables write themselves. buildMonthWorkbook runs both and turns exceptions into log
 * lines and a false result.
 */
#include "MonthWorkbook.h"

#include "ReportFileReader.h"

#include "program/ActivityLog.h"
#include "program/Progress.h"
#include "program/RegisterModels.h"
#include "program/RunSettings.h"
#include "text/FileList.h"
#include "text/Translate.h"

namespace zolen {

namespace {

// Sheet captions become capitals by the ASCII rule: accented letters keep their case.
QString toAsciiUpper(QString text)
{
    for (QChar &c : text)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 'a' + 'A');
    return text;
}

// A translated caption that the .xls format refuses would make every save fail: its
// refused characters are replaced, it is cut to 31 characters, and a caption that an
// earlier sheet already has gives way to the French one.
QString sheetCaptionOf(const Workbook &book, const QString &source)
{
    QString caption = toAsciiUpper(translate(source));
    // A translation such as "Hourly/Day" ends up as "HOURLY_DAY".
    for (QChar &c : caption)
        if (QStringView(u":\\/?*[]").contains(c))
            c = u'_';
    caption = caption.left(31);
    // The comparison comes after the cut, as two long captions may differ only beyond character
    // 31.
    for (int i = 0; i < sheetCountOf(book); ++i)
        if (captionOf(sheetAt(book, i)).compare(caption, Qt::CaseInsensitive) == 0)
            return source;
    return caption.isEmpty() ? source : caption;
}

} // namespace

void readMonth(ReportTables &tables, const QString &monthFolder, const RunSettings &settings)
{
    FileList files;
    startProgress(ProgressBar::Files, QString(), 0);
    ProgressScope shown(ProgressBar::Files);
    // Cleared before the early return below, so that an empty folder does not leave the previous
    // month's figures in the tables.
    tables.clearTables();
    const int model = settings.model;
    const bool allLines = settings.options.allLines;
    files.addMatching(monthFolder, reportMaskOf(model), false, plainFiles);
    if (files.count() == 0)
        return;
    startProgress(ProgressBar::Files, QString(), files.count());
    QStringList paths;
    for (int i = 0; i < files.count(); ++i)
        paths << files.pathAt(i);
    ReportFileReader reader(paths, model, allLines, tables);
    for (int i = 0; i < files.count(); ++i) {
        setProgressPosition(ProgressBar::Files, i + 1);
        // Results are matched to paths by position, so next() has to be called exactly once per
        // turn, also for files that are skipped afterwards.
        ReadReportFile &read = reader.next();
        const ReportFile &file = read.file;
        // The error is raised at the file's own turn, after the files before it have gone into the
        // tables. As file refers to read.file, a second load that succeeds is what the code below
        // sees.
        if (read.failed)
            read.file.load(paths.at(i), model);  // raises the error here, or reads it after all
        switch (file.reportNumber) {
        // These report numbers are known but have no sheet, so they are passed over without a log
        // line.
        case 3: case 10: case 20:
            break;
        default:
            if (ReportTable *table = tables.tableOf(file.reportNumber))
                table->readFile(file, allLines, read.split);
            else
                logFormatted("Invalid File Id (%d)-%s", {file.reportNumber, file.fileName});
            break;
        }
    }
    // A first day after the last day is how the tables show that they hold no data.
    if (tables.firstDay() > tables.lastDay())
        logLine(" - " + translate("Zolen n'a trouvé aucune donnée valable dans ce mois"));
    else
        logFormatted(" - " + translate("Zolen a trouvé des données du %s au %s"),
               {dateToShortText(tables.firstDay()), dateToShortText(tables.lastDay())});
}

void writeSheets(ReportTables &tables, Workbook &book, const RunSettings &settings)
{
    const Options &options = settings.options;
    const int first = tables.firstDay();
    const int last = tables.lastDay();
    // The order of entries is the order of the sheets, and it also decides which of two equal
    // captions gives way. All sheets get the same first and last day, so a day has the same column
    // in each.
    const struct {
        const bool &enabled;
        ReportTable &table;
        QString source;
    } sheets[] = {
        {options.functions, tables.functions, QStringLiteral("FONCTIONS")},
        {options.transactions, tables.transactions, QStringLiteral("TRANSACTIONS")},
        {options.pluItems, tables.pluItems, QStringLiteral("ARTICLES PLU")},
        {options.departments, tables.departments, QStringLiteral("DEPARTEMENTS")},
        {options.groups, tables.groups, QStringLiteral("GROUPES")},
        {options.hourly, tables.hours, QStringLiteral("HORAIRE")},
        {options.cashiers, tables.cashiers, QStringLiteral("CAISSIERS")},
        {options.eanItems, tables.eanItems, QStringLiteral("ARTICLES EAN")},
    };
    for (const auto &sheet : sheets)
        if (sheet.enabled)
            sheet.table.writeSheet(book, sheetCaptionOf(book, sheet.source), first, last, settings);
}

bool buildMonthWorkbook(ReportTables &tables, Workbook &book, const QString &monthFolder,
                        const RunSettings &settings)
{
    clearBook(book);
    logLine(translate("Importation des fichiers dans Excel") + "...");
    try {
        readMonth(tables, monthFolder, settings);
        writeSheets(tables, book, settings);
        return true;
    } catch (const Error &error) {
        logError(error.message());
    } catch (const std::exception &error) {
        logError(QString::fromLocal8Bit(error.what()));
    }
    return false;
}

} // namespace zolen
