#pragma once
// What a run reads of the program's settings, handed to it as a value when it
// starts: the window and the command line keep their own copy, so a change made
// while a run goes on reaches the next run and never the running one.
#include "Options.h"

#include <QString>

namespace zolen {

struct RunSettings {
    int model = 0;  // register model 1 to 7, 0 while none is chosen
    Options options;
    // Parts of the card folder that a demonstration installation changes: what
    // comes before "CASIO" (empty normally) and the report folder ("XZ" normally).
    QString cardFolderPrefix;
    QString cardReportFolder = QStringLiteral("XZ");

    bool operator==(const RunSettings &) const = default;
};

} // namespace zolen
