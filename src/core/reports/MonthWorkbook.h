#pragma once
// Building a month's workbook: the report files of a month folder read into
// the report tables, then one sheet per enabled report kind that holds data.
#include "ReportTables.h"

#include "xls/Workbook.h"

namespace zolen {

struct RunSettings;

// Clears the tables and reads every report file of the folder into the table
// of its report number; unknown or invalid files are logged and skipped, any
// other error is raised and ends the month. The files are read as the settings'
// model writes them.
void readMonth(ReportTables &tables, const QString &monthFolder, const RunSettings &settings);

// Appends one sheet per report kind that the settings enable and that holds data,
// in the fixed order, all with the day columns from the first to the last day of data.
void writeSheets(ReportTables &tables, Workbook &book, const RunSettings &settings);

// The whole build of a month: the book emptied, the month read and its sheets
// written. A failure is logged as an error line; false then (the sheets
// written before the failure stay).
bool buildMonthWorkbook(ReportTables &tables, Workbook &book, const QString &monthFolder,
                        const RunSettings &settings);

} // namespace zolen
