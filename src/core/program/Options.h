#pragma once
#include <QList>
#include <QString>

namespace zolen {

// The option flags, loaded at start and saved at the end (program settings file).
struct Options {
    bool allLines = false;        // lines whose figures are all zero are kept
    bool showZeros = false;       // zero figures are written, not left empty
    bool functions = true;        // one sheet per report kind...
    bool transactions = true;
    bool pluItems = true;
    bool departments = true;
    bool groups = true;
    bool hourly = true;
    bool cashiers = true;
    bool eanItems = true;
    bool journals = true;         // the journals tab is shown
    bool autoImport = true;       // a card found is imported at once
    bool readAllFolders = true;   // every card folder is read, not only the unfinished months
    bool includeXReports = false; // X reports are read besides the Z reports
    // When not empty, the folder on the card for every model ("\" or "/" accepted).
    QString forcedCardFolder;

    bool operator==(const Options &) const = default;
};

struct OptionFlag {
    bool Options::*flag;
    QString key;
    bool defaultValue;
};
// The fourteen boolean flags with their settings keys and defaults, in table order.
const QList<OptionFlag> &optionFlags();

// The flags and "FORCEDDIR" of the settings file (defaults when missing).
Options loadOptions();
// Writes every flag and "FORCEDDIR" under its own key.
void saveOptions(const Options &options);

} // namespace zolen
