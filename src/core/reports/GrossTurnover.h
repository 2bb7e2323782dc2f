#pragma once
// The gross turnover of each day of a month, for the month at a glance. Which figure
// that is depends on the reports the register writes:
// - the hourly report (9), where the month holds one: the sum of the day's gross
//   amounts over its time slots. Text-file and CSV-file registers write it when the
//   register is set to; spreadsheet-file registers never do.
// - otherwise the functions report (1): the amount of its gross-sales line, the first
//   row (in sheet order) whose designation holds "BRUT" or "GROSS" in any letter case
//   ("CA BRUT", "BRUTO", "BRUTTO", "GROSS"). Every family writes this report; the
//   sample generator's is "CA BRUT".
#include "ReportTables.h"

#include <QString>

#include <optional>
#include <vector>

namespace zolen {

enum class TurnoverSource { None, HourlyReport, FunctionsReport };

struct DayTurnover {
    int day = 0;       // day number
    double amount = 0;
};

struct MonthTurnover {
    TurnoverSource source = TurnoverSource::None;
    QString lineName;              // the functions report's line taken, as the register names it
    std::vector<DayTurnover> days; // the days that have figures, earliest first
    double total = 0;
};

// From the tables of a month already read.
MonthTurnover grossTurnoverOf(ReportTables &tables);

// From the report files of a month folder of the store, read for the model (only the
// functions and hourly reports are kept). A file that cannot be read raises, as it
// does in a month's build.
MonthTurnover readGrossTurnover(const QString &monthFolder, int model, bool allLines);

// The change from an earlier total to a total, in percent; none when the earlier
// total is 0.
std::optional<double> percentChange(double total, double earlier);

} // namespace zolen
