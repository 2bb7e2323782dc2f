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

struct RunSettings;

// The folder on the card for the settings' model, to be put after a volume's
// root; the forced card folder of the options wins when set.
QString cardFolderOfModel(const RunSettings &settings);

} // namespace zolen
