#pragma once
// The register models (1 to 7) and the field rule of their files.
#include <QString>
#include <QStringList>
#include <QStringView>

namespace zolen {

// Display names in French, indexed by model - 1.
extern const QStringList modelNames;
// The display name in the user's language, empty outside 1 to 7.
QString modelName(int model);

enum class ModelFamily { TextFiles, CsvFiles, SpreadsheetFiles };
// Models 4 and 6 write CSV files, 5 and 7 spreadsheets, the others text files.
ModelFamily modelFamily(int model);
// The store's masks: report files in a month folder, journal files in the root.
QString reportMaskOf(int model);
QString journalMaskOf(int model);

// The register model, 1 to 7, stored under "CURCAI" (0 when missing: none chosen yet).
int loadCurrentModel();
void saveCurrentModel(int model);

// Field n (from 1) of a register file line of the model: quoted CSV fields for
// models 4 and 6, plain comma-separated fields otherwise; "" beyond the last field.
QString csvField(const QString &line, int model, int n);
// Fields 1 to count of a line of that model as csvField gives them, as views into the
// line, in one pass: the report tables read every line of a month this way, on any thread.
void splitCsvFields(QStringView line, int model, QStringView *fields, int count);

} // namespace zolen
