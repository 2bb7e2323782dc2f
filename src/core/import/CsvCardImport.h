
namespace zolen {
#pragma once
// Import of the registers that export CSV files (models 4 and 6): the selected
// report files of every card month folder and the journals "EJ*.TXT", copied
// unchanged under their names in capitals.
struct ImportRun;

// Raises on an error that ends the run; the list of finished months is
// written back also then.
void importFromCsvCard(ImportRun &run);

} // namespace zolen
