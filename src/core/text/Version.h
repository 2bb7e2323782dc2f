#pragma once
// The program's version, compiled in from the build's project version. Another file
// carries no version here, so it gives the empty text.
#include <QString>

namespace zolen {

// "major.minor.release.build"; empty for a file other than the program itself.
// An empty file name means the program.
QString fileVersion(const QString &fileName);
// The same, or "?" when the version cannot be read.
QString safeFileVersion(const QString &fileName);
// "release.build": fields 3 and 4 of the full version, each empty when absent.
QString shortVersion(const QString &fileName);

// A project version text ("1.2.3", "1.0.0.1") as the four numbers a version resource
// holds, missing ones 0; raises Error when it is not up to four 16-bit numbers.
QString fileVersionOfText(const QString &projectVersion);
// Fields 3 and 4 of a full version joined by ".".
QString shortVersionOf(const QString &fullVersion);

} // namespace zolen
