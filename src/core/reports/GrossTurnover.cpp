/*
 * Works out a month's gross sales per day and in total from report tables, and compares two
 * totals. readGrossTurnover fills a private set of tables from a month folder and hands it to
 * grossTurnoverOf, which can also be given tables that are already filled. That function settles
 * on one source for the whole month, and addDays collects its figures day by day.
 */
#include "GrossTurnover.h"

#include "ReportFile.h"

#include "program/RegisterModels.h"
#include "text/FileList.h"

namespace zolen {

namespace {

// The row of the functions report that carries the gross sales; empty when none.
QString grossSalesKey(const ItemDayTable &functions)
{
    for (int i = 0; i < functions.rowLabels.count(); ++i) {
        const QString designation = functions.rowLabels.valueAt(i, QString());
        if (designation.contains(QLatin1String("BRUT"), Qt::CaseInsensitive)
            || designation.contains(QLatin1String("GROSS"), Qt::CaseInsensitive))
            return functions.rowLabels.keyAt(i, QString());
    }
    return {};
}

// The figures of every day from first to last that the table has a slot for.
template <typename AmountOn>
void addDays(MonthTurnover &turnover, const DayTable &table, int first, int last, AmountOn amountOn)
{
    for (int day = first; day <= last; ++day) {
        // A day without a slot is left out, not entered as 0, so the list can have gaps between
        // first and last.
        if (table.findDay(day) < 0)
            continue;
        const double amount = amountOn(day);
        turnover.days.push_back({day, amount});
        turnover.total = addRounded(turnover.total, amount);
    }
}

} // namespace

MonthTurnover grossTurnoverOf(ReportTables &tables)
{
    MonthTurnover turnover;
    const int first = tables.firstDay();
    const int last = tables.lastDay();
    HourlyTable &hours = tables.hours;
    // A single hourly row decides for the whole month: days that only the functions report covers
    // are then missing from the result.
    if (hours.rowLabels.count() > 0) {
        turnover.source = TurnoverSource::HourlyReport;
        addDays(turnover, hours, first, last, [&](int day) {
            double sum = 0;
            for (int i = 0; i < hours.rowLabels.count(); ++i)
                sum = addRounded(sum, hours.hourValue(3, day, hours.rowLabels.keyAt(i, QString())));
            return sum;
        });
        return turnover;
    }
    const QString key = grossSalesKey(tables.functions);
    // With no gross-sales line the result keeps source None, no days and a total of 0.
    if (key.isEmpty())
        return turnover;
    turnover.source = TurnoverSource::FunctionsReport;
    turnover.lineName = tables.functions.rowLabels.textOf(key, key).trimmed();
    addDays(turnover, tables.functions, first, last, [&](int day) { return tables.functions.amountOn(day, key); });
    return turnover;
}

MonthTurnover readGrossTurnover(const QString &monthFolder, int model, bool allLines)
{
    ReportTables tables;
    FileList files;
    files.addMatching(monthFolder, reportMaskOf(model), false, plainFiles);
    ReportFile file;
    for (int i = 0; i < files.count(); ++i) {
        file.load(files.pathAt(i), model);
        if (file.reportNumber == 1 || file.reportNumber == 9)
            tables.tableOf(file.reportNumber)->readFile(file, allLines, {});
    }
    return grossTurnoverOf(tables);
}

std::optional<double> percentChange(double total, double earlier)
{
    if (earlier == 0)
        return std::nullopt;
    // Dividing by the absolute value keeps a rise positive even from a negative total: from -200
    // to -100 gives 100 / 200 * 100 = 50.
    return (total - earlier) / std::abs(earlier) * 100;
}

} // namespace zolen
