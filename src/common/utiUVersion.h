#pragma once
// The program's version, compiled in from the build's project version. Another file
// carries no version here, so it gives the empty text.
#include <QString>

// "major.minor.release.build"; empty for a file other than the program itself.
// An empty file name means the program.
QString GetFileVersion(const QString &fileName);
// The same, or "?" when the version cannot be read.
QString GetFileVersionSafe(const QString &fileName);
// "release.build": fields 3 and 4 of the full version, each empty when absent.
QString GetShortVersion(const QString &fileName);

// A project version text ("1.2.3", "1.0.0.1") as the four numbers a version resource
// holds, missing ones 0; raises EZolError when it is not up to four 16-bit numbers.
QString FileVersionOfText(const QString &projectVersion);
// Fields 3 and 4 of a full version joined by ".".
QString ShortVersionOf(const QString &fullVersion);
