#pragma once
// The import page without its widgets: finds the card on a volume, tells the
// log what it found, and runs the import of the current register family.
// Where the page posts itself a window message, this object calls a hook.
#include <QString>
#include <functional>

enum class TCardState { Start, Found, NotFound };

class TCardImport {
public:
    // The page's "post 1046": detect again (the drive choice has changed).
    std::function<void()> OnDetectRequest;
    // "post 1047": the card was found and the import starts by itself.
    std::function<void()> OnImportRequest;
    // "post 1041": an import run ended without an error.
    std::function<void()> OnDone;

    QString Drive;           // the chosen volume; empty when none is chosen
    QString CardFolder;      // Drive + SourceFolder, as found on the volume
    int CopiedCount = 0;
    bool AllDirs = false;    // "Forcer la relecture de tous les répertoires"
    bool FirstDetection = true;
    bool Warning = false;    // the log shows its warning colour
    TCardState State = TCardState::Start;

    // Start state: the stored drive, the re-read choice from the options.
    void InitFrame(const QString &storedDrive);
    void DetectCard();
    // Chooses the first volume (the system one excepted) that holds the card
    // and asks for a detection; with none, chooses no volume.
    void SearchCard();
    // One import run. False when refused (a run is already going on) or when
    // the run stopped on an error (logged).
    bool ImportFiles();
    bool IsImporting() const { return importing; }

private:
    bool importing = false;
};

// drive + SourceFolder as it exists on the volume, each folder of SourceFolder
// matched without regard to letter case; empty when it does not exist.
QString FindCardFolder(const QString &drive);
