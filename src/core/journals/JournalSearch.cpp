#include "JournalSearch.h"

#include "JournalText.h"

#include "text/TextFiles.h"
#include "text/TextHelpers.h"
#include "text/Windows1252.h"

#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace zolen {

namespace {

// Each byte's lower-case letter, when the code page holds one. At most two bytes
// fold to one (a letter's two cases), which the search's filter relies on. Each byte
// is one character of its own, so the letter's byte is found among the characters.
std::array<unsigned char, 256> lowerCaseBytes()
{
    QByteArray bytes(256, '\0');
    for (int b = 0; b < 256; ++b)
        bytes[b] = char(b);
    const QString characters = ansiToText(bytes);
    std::array<unsigned char, 256> lower{};
    std::array<int, 256> sources{};
    for (int b = 0; b < 256; ++b) {
        const QString letter = QString(characters.at(b)).toLower();
        const qsizetype back = letter.size() == 1 ? characters.indexOf(letter.at(0)) : -1;
        const bool folds = back >= 0 && back != b && sources[size_t(back)] < 1;
        lower[size_t(b)] = folds ? uchar(back) : uchar(b);
        sources[lower[size_t(b)]] += folds;
    }
    return lower;
}

bool isLineEnd(char byte)
{
    return byte == '\n' || byte == '\r';
}

} // namespace

JournalMatcher::JournalMatcher(const QString &text)
{
    static const std::array<unsigned char, 256> lower = lowerCaseBytes();
    foldOf = lower;
    static const QRegularExpression amount(QStringLiteral("^\\d+[.,]\\d+$"));
    if (amount.match(text).hasMatch())
        foldOf[size_t(',')] = '.';
    if (text.isEmpty() || !fitsWindows1252(text) || text.contains(QLatin1Char('\n'))
        || text.contains(QLatin1Char('\r')))
        return;
    needle = textToAnsi(text);
    for (char &byte : needle)
        byte = char(foldOf[uchar(byte)]);
    // The filter: the bytes that fold to the first and the last two bytes of the text,
    // far apart, so that few places hold all three but the matches.
    const qsizetype offsets[] = {0, qMax(needle.size() - 2, qsizetype(0)), needle.size() - 1};
    for (size_t f = 0; f < filter.size(); ++f) {
        ByteFilter &byte = filter[f];
        byte.offset = offsets[f];
        const unsigned char folded = uchar(needle.at(byte.offset));
        unsigned char other = folded;
        for (int b = 0; b < 256; ++b)
            if (foldOf[size_t(b)] == folded && b != folded)
                other = uchar(b);
        // The bits in which the two bytes differ are left out of the comparison: one
        // test finds both (and a few bytes more, which the full comparison sorts out).
        byte.mask = uchar(~(folded ^ other));
        byte.value = folded & byte.mask;
    }
}

bool JournalMatcher::matchesAt(const unsigned char *data) const
{
    for (qsizetype i = 0; i < needle.size(); ++i)
        if (foldOf[data[i]] != uchar(needle.at(i)))
            return false;
    return true;
}

qsizetype JournalMatcher::indexIn(QByteArrayView bytes, qsizetype from) const
{
    const unsigned char *data = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype starts = bytes.size() - needle.size() + 1; // a match starts before here
    for (qsizetype at = nextCandidate(data, from, starts, filter); at < starts;
         at = nextCandidate(data, at + 1, starts, filter))
        if (matchesAt(data + at))
            return at;
    return -1;
}

void JournalMatcher::findLines(QByteArrayView bytes, const std::function<void(int, QByteArrayView)> &found) const
{
    if (!canMatch())
        return;
    int lineNumber = 1;
    qsizetype counted = 0; // line ends before here are in lineNumber
    qsizetype from = 0;
    for (;;) {
        const qsizetype hit = indexIn(bytes, from);
        if (hit < 0)
            return;
        qsizetype lineStart = hit;
        while (lineStart > counted && !isLineEnd(bytes[lineStart - 1]))
            --lineStart;
        qsizetype lineEnd = hit + needle.size();
        while (lineEnd < bytes.size() && !isLineEnd(bytes[lineEnd]))
            ++lineEnd;
        lineNumber += int(lineEndsIn(bytes, counted, lineStart));
        counted = lineStart;
        found(lineNumber, bytes.sliced(lineStart, lineEnd - lineStart));
        from = lineEnd;
    }
}

QList<qsizetype> JournalMatcher::positionsIn(const QString &text) const
{
    QList<qsizetype> positions;
    if (!canMatch())
        return positions;
    const QByteArray bytes = textToAnsi(text); // one byte per character, so positions carry over
    for (qsizetype at = indexIn(bytes, 0); at >= 0; at = indexIn(bytes, at + needle.size()))
        positions.append(at);
    return positions;
}

namespace {

// The lines of the journal that hold the text; bytes keeps its room for the next.
JournalHits searchJournal(const JournalEntry &entry, const JournalMatcher &matcher, QByteArray &bytes)
{
    JournalHits hits;
    // As the page: a journal that cannot be read shows nothing.
    if (readJournalBytes(entry.path, bytes) == JournalRead::Failed)
        return hits;
    matcher.findLines(bytes, [&](int lineNumber, QByteArrayView line) {
        const qsizetype start = hits.bytes.size();
        hits.bytes.resize(start + line.size());
        std::memcpy(hits.bytes.data() + start, line.data(), size_t(line.size()));
        hits.lines.push_back({lineNumber, hits.bytes.size()});
    });
    return hits;
}

// The journals of a search read and searched a few at a time, and handed out one by
// one in the list's order, so that the lines found come out newest day first whatever
// the timing. The caller searches too while the journal it hands out next is not
// ready, with a few threads helping: a thread woken for each journal would cost more
// than many a search. Few journals are held ahead, so memory stays bounded.
class ParallelJournalSearch {
public:
    ParallelJournalSearch(const JournalList &journals, QList<int> indexes, const JournalMatcher &matcher)
        : journals(journals), indexes(std::move(indexes)), matcher(matcher)
    {
        // Each searcher holds up to one cut journal: four keep that under 64 MB.
        const int searchers = std::clamp(QThread::idealThreadCount(), 1, std::clamp(int(this->indexes.size()), 1, 4));
        places.resize(size_t(searchers) * 4);
        for (int t = 1; t < searchers; ++t)
            helpers.emplace_back([this] { help(); });
    }
    // Stops the helpers and waits for them, also when the caller stops half way.
    ~ParallelJournalSearch()
    {
        {
            std::lock_guard<std::mutex> guard(lock);
            stopping = true;
        }
        placeFree.notify_all();
        for (std::thread &helper : helpers)
            helper.join();
    }
    ParallelJournalSearch(const ParallelJournalSearch &) = delete;
    ParallelJournalSearch &operator=(const ParallelJournalSearch &) = delete;

    // The lines found in the next journal in order, searching others or waiting
    // until it is searched.
    JournalHits next()
    {
        std::unique_lock<std::mutex> guard(lock);
        Place &place = places[size_t(handed) % places.size()];
        while (place.index != handed || !place.ready) {
            if (canClaim())
                searchNext(guard, callerBytes);
            else
                searched.wait(guard); // a helper searches it
        }
        ++handed;
        JournalHits hits = std::move(place.hits);
        place.index = -1;
        const bool helpersMayGoOn = helpersMayClaim();
        guard.unlock();
        if (helpersMayGoOn)
            placeFree.notify_all();
        return hits;
    }

private:
    struct Place {
        JournalHits hits;
        qsizetype index = -1;
        bool ready = false;
    };

    bool canClaim() const
    {
        return !stopping && claimed < indexes.size() && claimed < handed + qsizetype(places.size());
    }
    // A helper that found every place taken waits until half of them are free: one
    // wake-up for several journals.
    bool helpersMayClaim() const { return claimed < handed + qsizetype(places.size()) / 2; }

    // Claims the next journal and searches it, the lock released meanwhile.
    void searchNext(std::unique_lock<std::mutex> &guard, QByteArray &bytes)
    {
        const qsizetype index = claimed++;
        Place &place = places[size_t(index) % places.size()];
        place.index = index;
        place.ready = false;
        guard.unlock();
        JournalHits hits = searchJournal(journals.entry(indexes.at(index)), matcher, bytes);
        hits.journal = indexes.at(index);
        guard.lock();
        place.hits = std::move(hits);
        place.ready = true;
        if (index == handed)
            searched.notify_one();
    }

    void help()
    {
        QByteArray bytes; // keeps its room from one journal to the next
        std::unique_lock<std::mutex> guard(lock);
        for (;;) {
            while (canClaim())
                searchNext(guard, bytes);
            placeFree.wait(guard, [&] { return stopping || claimed >= indexes.size() || helpersMayClaim(); });
            if (stopping || claimed >= indexes.size())
                return;
        }
    }

    const JournalList &journals;
    const QList<int> indexes; // the journals searched, in the list's order
    const JournalMatcher &matcher;
    std::vector<Place> places;
    std::mutex lock;
    std::condition_variable searched;  // the journal to hand out next became ready
    std::condition_variable placeFree; // places became free, or stop
    qsizetype claimed = 0; // journals taken by the searchers
    qsizetype handed = 0;  // journals handed to the caller
    bool stopping = false;
    QByteArray callerBytes;
    std::vector<std::thread> helpers;
};

} // namespace

bool searchJournalHits(const JournalList &journals, const JournalQuery &query,
                       const std::function<void(const JournalHits &)> &found,
                       const std::function<bool()> &cancelled)
{
    const JournalMatcher matcher(query.text);
    if (!matcher.canMatch())
        return true;
    const double from = query.from.isValid() ? dateToDayNumber(query.from) : -1e300;
    const double to = query.to.isValid() ? dateToDayNumber(query.to) : 1e300;
    QList<int> indexes;
    for (int i = 0; i < journals.count(); ++i)
        if (journals.entry(i).date >= from && journals.entry(i).date <= to)
            indexes.append(i);
    ParallelJournalSearch search(journals, indexes, matcher);
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        if (cancelled && cancelled())
            return false;
        const JournalHits hits = search.next();
        if (!hits.lines.empty())
            found(hits);
    }
    return true;
}

bool searchJournals(const JournalList &journals, const JournalQuery &query,
                    const std::function<void(const JournalMatch &)> &found,
                    const std::function<bool()> &cancelled)
{
    JournalMatch match;
    return searchJournalHits(
        journals, query,
        [&](const JournalHits &hits) {
            match.journal = hits.journal;
            for (size_t i = 0; i < hits.lines.size(); ++i) {
                match.lineNumber = hits.lines[i].number;
                match.line = ansiToText(hits.line(i));
                found(match);
            }
        },
        cancelled);
}

} // namespace zolen
