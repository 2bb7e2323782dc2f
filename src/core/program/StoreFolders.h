#pragma once
// The folders of the local store and the folder on the card.
#include <QString>

namespace zolen {

// The store root "DataXZ" beside the program.
QString storeRootFolder();
// Copies of the registers' spreadsheet files.
QString storeXlsFolder();
// A month folder of the store; year and month texts used unchanged.
QString storeMonthFolder(const QString &year, const QString &month);
// The list of finished card months.
QString doneMonthsFile();

// Parts of the card folder that the demonstration installation changes: what
// comes before "CASIO" (empty normally) and the report folder ("XZ" normally).
extern QString cardFolderPrefix;
extern QString cardReportFolder;
// The folder on the card for the current model, to be put after a volume's
// root; options.forcedCardFolder wins when set.
QString cardFolderOfModel();

} // namespace zolen
