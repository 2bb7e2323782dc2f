#pragma once
// Demonstration mode: an installation whose program folder's path holds
// "DemoZolen" (exact letter case) reads sample files below its own folder as
// its card, always as a model-4 register, and shows a notice. Nothing is
// configured; the mode is decided once at start and never changes.
#include <QString>

namespace zolen {

struct RunSettings;

bool isDemoFolder(const QString &chosenProgramFolder);

// Decides the mode from the program folder. The main window calls it once,
// before the translation file is read.
void decideDemoMode();
bool demoMode();

// After "CURCAI" has been read into the settings: model 4 for this run, so no
// model is asked for and nothing is written to "CURCAI".
void forceDemoModel(RunSettings &settings);

// Once the language of the start is known: the settings' card folder becomes
// <program folder below its volume>/CASIO/SE3000/XZ-<languageCode>, and the
// volume holding the program folder plays the drive. The language stays fixed
// for the run, so a language changed on the options page cannot move the card.
// A card folder forced in the options still wins.
void settleDemoCardFolder(const QString &languageCode, RunSettings &settings);
// The volume holding the program folder, which the card search also tries
// in a demonstration even when it is the system's own; empty otherwise.
QString demoCardVolume();

// The import page stores its chosen drive at close only outside a
// demonstration: the drive of an earlier normal run stays.
bool storesChosenDrive();

// The notice along the bottom of the main window, translated for the start's
// language: two sentences on two lines.
QString demoNoticeText();

} // namespace zolen
