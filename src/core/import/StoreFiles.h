#pragma once
// Files of the store: every write leaves either the old file or the complete
// new one (the bytes go to a temporary file in the target's folder, which is
// then renamed over the target); lines read as the register files need.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace zolen {

// Byte-for-byte copy replacing the target; false when the source cannot be
// read, Error "Unable to write to <target>" when the target cannot be written.
// On failure the target is as it was before.
bool copyFileReplacing(const QString &source, const QString &target);

// Each line followed by CR LF; raises Error when the file cannot be written.
void writeLinesReplacing(const QString &path, const QList<QByteArray> &lines);
// The same for texts, written in Windows-1252.
void writeTextLinesReplacing(const QString &path, const QStringList &lines);
// The lines of a Windows-1252 file (CR LF, LF or CR end a line; a last line
// break adds no empty line); false when it cannot be read.
bool readTextLines(const QString &path, QStringList &lines);

} // namespace zolen
