#pragma once
// Searching the journals of the store for a text or an amount, letter case ignored,
// each journal read as the journal page reads it.
#include "ByteScan.h"
#include "JournalList.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace zolen {

// The lines of a journal that hold a text. Letters match whatever their case
// (Windows-1252 letters too: "É" finds "é"); an amount written with a decimal comma
// or point ("37,50") finds both forms.
class JournalMatcher {
public:
    explicit JournalMatcher(const QString &text);

    // False when no line can hold the text: an empty text, a line break, a character
    // that no Windows-1252 journal holds.
    bool canMatch() const { return !needle.isEmpty(); }
    // Every line of the bytes (lines as a journal is shown) that holds the text:
    // found(line number from 1, the line's bytes), in line order.
    void findLines(QByteArrayView bytes, const std::function<void(int, QByteArrayView)> &found) const;
    // Where the text stands in a shown journal text: the position of each match, in
    // order, none overlapping; each is length() characters long.
    QList<qsizetype> positionsIn(const QString &text) const;
    qsizetype length() const { return needle.size(); }

private:
    // The first match at or after from in the bytes, -1 when none.
    qsizetype indexIn(QByteArrayView bytes, qsizetype from) const;
    // Whether the text stands at data (as many bytes as it has are there).
    bool matchesAt(const unsigned char *data) const;

    std::array<unsigned char, 256> foldOf{};  // each byte as it is compared
    QByteArray needle;                        // the text's bytes, folded
    TextFilter filter{};                      // its first and last two bytes
};

// What a search asks for: a text, and the days from..to, both included; an invalid
// date leaves that side open.
struct JournalQuery {
    QString text;
    QDate from;
    QDate to;
};

struct JournalMatch {
    int journal = 0;    // index in the list searched
    int lineNumber = 0; // from 1
    QString line;
};

// The lines of one journal that hold the text, as its file holds them: Windows-1252
// bytes, NUL bytes dropped.
struct JournalHits {
    struct Line {
        int number = 0;    // from 1
        qsizetype end = 0; // where it ends in bytes; it starts where the one before ends
    };
    int journal = 0;  // index in the list searched
    QByteArray bytes; // the lines one after the other
    std::vector<Line> lines;

    QByteArrayView line(size_t index) const
    {
        const qsizetype start = index > 0 ? lines[index - 1].end : 0;
        return QByteArrayView(bytes).sliced(start, lines[index].end - start);
    }
};

// Searches the journals of the list whose day lies in the query's range, a few at a
// time, on the caller's thread and a few others. found gets the lines of each journal
// that holds the text on the caller's thread, in the list's order (newest first);
// cancelled is asked before each journal. False when the search was cancelled.
bool searchJournalHits(const JournalList &journals, const JournalQuery &query,
                       const std::function<void(const JournalHits &)> &found,
                       const std::function<bool()> &cancelled = {});
// The same, found getting each line as text.
bool searchJournals(const JournalList &journals, const JournalQuery &query,
                    const std::function<void(const JournalMatch &)> &found,
                    const std::function<bool()> &cancelled = {});

} // namespace zolen
