#pragma once
// The text of one journal file, as the journal page and the command line show it.
#include <QString>

namespace zolen {

// Journals are shown up to this size; a larger one ends with a line saying so.
constexpr qint64 maxShownJournalBytes = qint64(16) * 1024 * 1024;

// The file's bytes without NUL bytes, each other byte one Windows-1252
// character, lines joined by "\n". False when the file cannot be read.
bool readJournalText(const QString &path, QString &text);

} // namespace zolen
