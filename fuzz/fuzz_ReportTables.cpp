// Each of the eight report tables for each register family: a valid header of the chosen
// model and report over fuzzed data lines, up to four files (days) a month, then the
// month's sheets written with the chosen options.
#include "FuzzSupport.h"

#include "program/RunSettings.h"
#include "reports/MonthWorkbook.h"

#include <QDate>

using namespace zolen;
using namespace zolen::fuzz;

namespace {

const int reportNumbers[] = {1, 2, 4, 5, 6, 9, 11, 16};

QByteArray quoted(const char *label, const QByteArray &value)
{
    return "\"" + QByteArray(label) + "\",\"" + value + "\"\r\n";
}

// The header the register (or the converter) writes, up to the first data line.
QByteArray headerOf(int model, int report, const QDate &day)
{
    const QByteArray number = QByteArray::number(report);
    switch (model) {
    case 4:
        return quoted("MODELE", "") + quoted("MACHINE", "MC#01") + quoted("RAPPORT", "X")
               + quoted("FICHIER", "FILE" + number.rightJustified(3, '0')) + quoted("MODE", "Z")
               + quoted("COMPTEUR Z", "0004") + quoted("DATE", day.toString("dd-MM-yyyy").toLatin1())
               + quoted("HEURE", "10:19") + "\r\n" + quoted("ENREGISTREMENT", "DESIGNATION");
    case 6:
        return quoted("MODELE", "") + quoted("FICHIER", "FILE" + number.rightJustified(3, '0'))
               + quoted("MODE", "Z") + quoted("COMPTEUR Z", "0004")
               + quoted("DATE", day.toString("dd-MM-yyyy").toLatin1()) + quoted("HEURE", "10:19") + "\r\n"
               + quoted("ENREGISTREMENT", "DESIGNATION");
    case 5: case 7:
        return day.toString("dd/MM/yyyy").toLatin1() + "\r\n" + number + "\r\n";
    default:
        return "\"Z\",\"MODE1\"\r\n\"DATE\",1,2,3," + day.toString("yyMMdd").toLatin1() + ",10:19\r\n"
               + "\"REPORT\",\"REPOR" + number.rightJustified(2, '0') + "\"\r\n";
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = fuzzHome() + QStringLiteral("/Z001_01.CSV");
    FuzzInput input(data, size);
    RunSettings settings;
    settings.model = 1 + input.choice(7);
    const int report = reportNumbers[input.choice(8)];
    const quint8 flags = input.byte();
    settings.options.allLines = flags & 1;
    settings.options.showZeros = flags & 2;
    int days[4];
    for (int &day : days)
        day = 1 + input.choice(31);

    // Built once: a table's sorted lists cost a collator each.
    static ReportTables tables;
    tables.clearTables();
    ReportTable *table = tables.tableOf(report);
    require(table, "every report number here has a table");
    ReportFile file;
    try {
        for (int i = 0; i < 4 && !input.atEnd(); ++i) {
            const QDate day(2015, 3, days[i]);
            writeBytes(path, headerOf(settings.model, report, day) + input.takeUntil('\f'));
            file.load(path, settings.model);
            require(file.reportNumber == report, "a valid header is taken");
            require(file.dayNumber == dateToDayNumber(day), "the header's day is the file's day");
            table->readFile(file, settings.options.allLines);
        }
        require(tables.firstDay() >= dateToDayNumber(QDate(2015, 3, 1))
                    || tables.firstDay() > tables.lastDay(),
                "no day before the files' days");
        Workbook book;
        writeSheets(tables, book, settings);
        require(sheetCountOf(book) <= 1, "one table, one sheet at most");
    } catch (const Error &) {
        // A bad data line stops the month with a message: what the program does.
    }
    return 0;
}
