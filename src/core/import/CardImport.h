#pragma once
// The import page without its widgets: finds the card on a volume, tells the
// log what it found, and runs the import of the current register family.
// Where the page posts itself a window message, this object calls a hook.
#include <QString>

#include <functional>

namespace zolen {

struct Options;
struct RunSettings;

enum class CardState { Start, Found, NotFound };

class CardImport {
public:
    // The page's "post 1046": detect again (the drive choice has changed).
    std::function<void()> onDetectRequest;
    // "post 1047": the card was found and the import starts by itself.
    std::function<void()> onImportRequest;

    QString drive;           // the chosen volume; empty when none is chosen
    QString cardFolder;      // drive + cardFolderOfModel, as found on the volume
    int copiedCount = 0;
    bool readAllFolders = false;    // "Forcer la relecture de tous les répertoires"
    bool firstDetection = true;
    bool warningShown = false;    // the log shows its warning colour
    CardState cardState = CardState::Start;

    // Start state: the stored drive when it is one of today's volumes, the
    // re-read choice from the options.
    void prepare(const QString &storedDrive, const Options &options);
    void detectCard(const RunSettings &settings);
    // Chooses the first volume (the system one excepted) that holds the card
    // and asks for a detection; with none, chooses no volume.
    void searchCard(const RunSettings &settings);
    // One import run with the settings of its start. False when refused (a run is
    // already going on, or no card was found), when the run stopped on an error or
    // when copies failed (logged).
    bool importFiles(const RunSettings &settings);
    // The import run holding the store's lock: another program's import into the
    // same store (a watching command) goes first, and this one waits, saying so.
    // Also false when the lock cannot be had (logged).
    bool importHoldingStore(const RunSettings &settings);
    bool isImporting() const { return importing; }

private:
    void reportNotFound();
    bool importing = false;
};

// drive + cardFolderOfModel as it exists on the volume, each folder of cardFolderOfModel
// matched without regard to letter case; empty when it does not exist.
QString findCardFolder(const QString &drive, const RunSettings &settings);

} // namespace zolen
