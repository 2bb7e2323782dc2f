#pragma once
// The text of one journal file, as the journal page, the search and the command
// line read it.
#include <QByteArray>
#include <QString>

namespace zolen {

// Journals are read up to this size; a larger one ends with a line saying so.
constexpr qint64 maxShownJournalBytes = qint64(16) * 1024 * 1024;
// A journal is read in blocks of this size.
constexpr qint64 journalReadBlockBytes = 256 * 1024;

enum class JournalRead {
    Failed, // the file cannot be opened or read
    Whole,
    Cut,    // more than maxShownJournalBytes remained after the NUL bytes
};

// The file's bytes without NUL bytes, up to maxShownJournalBytes of what remains.
// The file is read block by block, so a huge file never costs more than the cap
// and one block; bytes keeps its room for the next journal.
JournalRead readJournalBytes(const QString &path, QByteArray &bytes);

// Those bytes as text, each byte one Windows-1252 character, lines joined by "\n",
// a cut journal ending with a line saying so. False when the file cannot be read.
bool readJournalText(const QString &path, QString &text);

} // namespace zolen
