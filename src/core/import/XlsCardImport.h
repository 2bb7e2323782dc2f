#pragma once
// Import of the registers that export spreadsheets (models 5 and 7): each new
// workbook "xz*.xls" is copied to DataXZ/xls and converted into one report
// file per report section; each journal "j*.txt" is stored without the first
// two characters of its lines.
#include <QString>

namespace zolen {

struct ImportRun;
class WorkbookSheet;

// Raises on an error that ends the run (card gone, a journal not readable, a
// file the store does not take); a bad workbook is only logged.
void importFromXlsCard(ImportRun &run);

// Loads the store copy of a workbook and converts its last sheet; logs the
// errors of the workbook (two lines). Raises only when the store refuses a
// report file, after removing the copy so that the next import converts it again.
// The X reports are converted too when asked for.
void convertXlsFile(const QString &path, bool includeXReports);

// Writes the report files of a register sheet into the month folder of the
// date in A1; upperName is the workbook's file name in capitals.
void convertXlsSheet(const WorkbookSheet &sheet, const QString &upperName, bool includeXReports);

} // namespace zolen
