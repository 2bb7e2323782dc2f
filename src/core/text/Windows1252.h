#pragma once
// Whether a text survives the Windows-1252 files that every setting and
// translation is kept in: a text that does not would come back with "?".
#include <QString>

namespace zolen {

bool fitsWindows1252(const QString &text);

} // namespace zolen
