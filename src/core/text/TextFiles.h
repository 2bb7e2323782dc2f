#pragma once
// The file boundary: every text file is Windows-1252 on disk, and every file the
// program writes replaces its target atomically, so a failure never leaves half a file.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace zolen {

// Windows-1252 bytes to text.
QString ansiToText(QByteArrayView bytes);
// The same into a text whose room is reused (a file after file); any thread may call it.
void ansiToText(QByteArrayView bytes, QString &text);
// Windows-1252 bytes as UTF-8 written at out, which has room for three bytes a byte:
// for output made straight from the bytes, without a text in between. Returns the end
// of what was written.
char *writeAnsiAsUtf8(QByteArrayView bytes, char *out);
// Windows-1252 bytes as lines: CR LF, LF or a lone CR ends a line; a last line without
// an ending counts, an empty tail does not.
QStringList ansiToLines(QByteArrayView bytes);
// Text to Windows-1252 bytes; characters outside the code page become "?", as the
// platform's own conversion does.
QByteArray textToAnsi(const QString &text);

// Writes the bytes to a temporary file beside the target and renames it over the
// target. Raises the Error of cannotWriteMessage and leaves the target untouched
// when anything fails.
void saveFileAtomically(const QString &file, const QByteArray &bytes);
// "Impossible d'écrire le fichier <file>" in the user's language, the reason after it.
QString cannotWriteMessage(const QString &file, const QString &reason = QString());

} // namespace zolen
