#pragma once
// The settings as the window program holds them: read at start, changed at once
// by the options page, on the window's thread only. A run starts with a copy,
// so a change made while it goes on reaches the next run, never the running one.
#include "program/RunSettings.h"

namespace zolen {

RunSettings &windowSettings();

} // namespace zolen
