#pragma once
// Lock files that running copies of the program share (QLockFile: a lock whose
// program has died is taken over).
#include <QLockFile>

namespace zolen {

// Takes the lock, asking again every stepMilliseconds until it is had or
// milliseconds have passed; false then, or at once when the lock file cannot be
// made. QLockFile's own wait sleeps ever longer between tries, so a copy that takes
// the lock again and again would starve another one waiting for it.
bool lockWithin(QLockFile &lock, int milliseconds, int stepMilliseconds);

} // namespace zolen
