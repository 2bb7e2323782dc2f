#pragma once
// Import of the registers that export text files (models 1 to 3): the report
// files "Z*.TXT" of the six-digit day folders go to the month folders under a
// name that keeps the day, the journals (report 48) to the store root.
#include <QString>

namespace zolen {

struct ImportRun;
struct Options;

// Raises on an error that ends the run.
void importFromTextCard(ImportRun &run);

// Size of the file at path, or -1 when there is none.
qint64 findFileSize(const QString &path);

// Where a card file goes in the store, or an empty text when it is not
// imported (no six-digit day folder, no report number, report not selected in
// the options). dayFolder is the card file's folder path, upperName its name in capitals.
QString storePathOfTextFile(const QString &dayFolder, const QString &upperName, const Options &options);

} // namespace zolen
