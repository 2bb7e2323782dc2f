#include "JournalSearch.h"

#include "JournalText.h"
#include "text/TextFiles.h"
#include "text/TextHelpers.h"
#include "text/Windows1252.h"

#include <QRegularExpression>

namespace zolen {

namespace {

// Each byte's lower-case letter, when the code page holds one. At most two bytes
// fold to one (a letter's two cases), which the search's filter relies on.
std::array<unsigned char, 256> lowerCaseBytes()
{
    std::array<unsigned char, 256> lower{};
    std::array<int, 256> sources{};
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        const QString letter = ansiToText(QByteArrayView(&byte, 1)).toLower();
        const QByteArray back = textToAnsi(letter);
        const bool folds = fitsWindows1252(letter) && back.size() == 1 && back.at(0) != byte
            && sources[uchar(back.at(0))] < 1;
        lower[size_t(b)] = folds ? uchar(back.at(0)) : uchar(b);
        sources[lower[size_t(b)]] += folds;
    }
    return lower;
}

bool isLineEnd(char byte)
{
    return byte == '\n' || byte == '\r';
}

// Lines ended between from and to, counted as the journal text splits them (CR LF
// once, at its LF). The search counts every line up to its last match, so the bulk
// goes in blocks of a fixed size, which the compiler turns into vector code.
int lineEndsBetween(QByteArrayView bytes, qsizetype from, qsizetype to)
{
    constexpr qsizetype block = 64;
    const unsigned char *data = reinterpret_cast<const unsigned char *>(bytes.data());
    int ends = 0;
    qsizetype i = from;
    for (; i + block < qMin(to, bytes.size() - 1); i += block) { // the byte after the block is read too
        unsigned char inBlock = 0;
        for (qsizetype k = i; k < i + block; ++k)
            inBlock += (data[k] == '\n') | ((data[k] == '\r') & (data[k + 1] != '\n'));
        ends += inBlock;
    }
    for (; i < to; ++i) {
        if (data[i] == '\n' || (data[i] == '\r' && (i + 1 >= bytes.size() || data[i + 1] != '\n')))
            ++ends;
    }
    return ends;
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
        FilterByte &byte = filter[f];
        byte.offset = offsets[f];
        byte.one = byte.other = uchar(needle.at(byte.offset));
        for (int b = 0; b < 256; ++b)
            if (foldOf[size_t(b)] == byte.one && b != byte.one)
                byte.other = uchar(b);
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
    constexpr qsizetype block = 64;
    const unsigned char *data = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype starts = bytes.size() - needle.size() + 1; // a match starts before here
    const FilterByte first = filter[0], second = filter[1], third = filter[2];
    qsizetype at = from;
    // A block of starts is looked at closely only when the filter's three bytes stand
    // somewhere in it: a fixed-size loop of comparisons, which the compiler turns into
    // vector code.
    for (; at + block + third.offset <= bytes.size(); at += block) {
        const unsigned char *p0 = data + at;
        const unsigned char *p1 = p0 + second.offset;
        const unsigned char *p2 = p0 + third.offset;
        unsigned char candidates = 0;
        for (qsizetype k = 0; k < block; ++k)
            candidates |= ((p0[k] == first.one) | (p0[k] == first.other))
                & ((p1[k] == second.one) | (p1[k] == second.other))
                & ((p2[k] == third.one) | (p2[k] == third.other));
        if (!candidates)
            continue;
        for (qsizetype k = 0; k < block && at + k < starts; ++k)
            if ((p0[k] == first.one || p0[k] == first.other) && (p2[k] == third.one || p2[k] == third.other)
                && matchesAt(p0 + k))
                return at + k;
    }
    for (; at < starts; ++at)
        if (matchesAt(data + at))
            return at;
    return -1;
}

void JournalMatcher::findLines(QByteArrayView bytes, const std::function<void(int, const QString &)> &found) const
{
    if (!canMatch())
        return;
    int lineNumber = 1;
    qsizetype counted = 0; // line ends before here are in lineNumber
    qsizetype from = 0;
    QString line;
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
        lineNumber += lineEndsBetween(bytes, counted, lineStart);
        counted = lineStart;
        ansiToText(bytes.sliced(lineStart, lineEnd - lineStart), line);
        found(lineNumber, line);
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

bool searchJournals(const JournalList &journals, const JournalQuery &query,
                    const std::function<void(const JournalMatch &)> &found,
                    const std::function<bool()> &cancelled)
{
    JournalMatcher matcher(query.text);
    if (!matcher.canMatch())
        return true;
    const double from = query.from.isValid() ? dateToDayNumber(query.from) : -1e300;
    const double to = query.to.isValid() ? dateToDayNumber(query.to) : 1e300;
    QByteArray bytes;
    JournalMatch match;
    for (int i = 0; i < journals.count(); ++i) {
        if (cancelled && cancelled())
            return false;
        const JournalEntry &journal = journals.entry(i);
        if (journal.date < from || journal.date > to)
            continue;
        if (readJournalBytes(journal.path, bytes) == JournalRead::Failed)
            continue; // as the page: a journal that cannot be read shows nothing
        match.journal = i;
        matcher.findLines(bytes, [&](int lineNumber, const QString &line) {
            match.lineNumber = lineNumber;
            match.line = line;
            found(match);
        });
    }
    return true;
}

} // namespace zolen
