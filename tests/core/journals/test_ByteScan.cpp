// Where the searched text may start and how many lines end before a line found: the
// vector scans and the portable ones agree with a place-by-place look, whatever the
// data's length, the start and the end.
#include "journals/ByteScan.h"

#include <QByteArray>
#include <QList>
#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace zolen;

namespace {

qsizetype placeByPlace(const unsigned char *data, qsizetype from, qsizetype to, const TextFilter &filter)
{
    for (qsizetype at = from; at < to; ++at) {
        bool stands = true;
        for (const ByteFilter &byte : filter)
            stands = stands && (data[at + byte.offset] & byte.mask) == byte.value;
        if (stands)
            return at;
    }
    return to;
}

TEST(ByteScanTest, BothScansFindTheFirstPlaceWhereTheFilterHolds)
{
    const unsigned char caseBlind = 0xdf; // a letter's two cases differ in bit 5
    const struct {
        const char *what;
        TextFilter filter;
    } cases[] = {
        {"one byte", {{{0, 0xff, 'a'}, {0, 0xff, 'a'}, {0, 0xff, 'a'}}}},
        {"three bytes side by side", {{{0, 0xff, 'a'}, {1, 0xff, 'b'}, {2, 0xff, 'a'}}}},
        {"letters of either case", {{{0, caseBlind, 'A'}, {5, caseBlind, 'B'}, {6, caseBlind, 'A'}}}},
        {"a reach past a vector's sixteen", {{{0, 0xff, 'b'}, {29, caseBlind, 'A'}, {30, 0xff, '\n'}}}},
    };
    std::mt19937 random(7);
    const char alphabet[] = "aAbB\r\n x";
    for (const auto &c : cases) {
        const qsizetype reach = c.filter[2].offset;
        for (const qsizetype places : {0, 1, 15, 16, 17, 63, 64, 65, 130, 300}) {
            // As long as the scan may read, no longer, so that a sanitizer sees a read past it.
            std::vector<unsigned char> bytes(size_t(places + reach));
            for (unsigned char &byte : bytes)
                byte = uchar(alphabet[random() % (sizeof alphabet - 1)]);
            for (qsizetype from = 0; from <= places; ++from) {
                const qsizetype expected = placeByPlace(bytes.data(), from, places, c.filter);
                ASSERT_EQ(nextCandidate(bytes.data(), from, places, c.filter), expected)
                    << c.what << ", " << places << " places from " << from;
                ASSERT_EQ(nextCandidatePortable(bytes.data(), from, places, c.filter), expected)
                    << c.what << ", " << places << " places from " << from;
            }
        }
    }
}

TEST(ByteScanTest, BothCountsFindEachLfAndEachCrThatNoLfFollows)
{
    std::mt19937 random(11);
    const char alphabet[] = "\r\n\r\nab";
    QList<QByteArray> cases;
    // Up to past the 4,080 bytes after which the vector's counts are added up.
    for (const qsizetype size : {0, 1, 2, 15, 16, 17, 18, 33, 64, 65, 66, 300, 4079, 4080, 4081, 4100, 9000}) {
        QByteArray bytes(size, Qt::Uninitialized);
        for (char &byte : bytes)
            byte = alphabet[random() % (sizeof alphabet - 1)];
        cases.append(bytes);
    }
    // A line end at every place: the most a count can take.
    cases.append({QByteArray(9000, '\n'), QByteArray(9000, '\r'), QByteArray("\r\n").repeated(4500)});
    for (const QByteArray &bytes : std::as_const(cases)) {
        const qsizetype size = bytes.size();
        std::vector<qsizetype> endsBefore{0}; // line ends before each place, one by one
        for (qsizetype i = 0; i < size; ++i)
            endsBefore.push_back(endsBefore.back()
                                 + (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == size || bytes[i + 1] != '\n'))));
        for (int pick = 0; pick < 400; ++pick) {
            qsizetype from = qsizetype(random() % size_t(size + 1)), to = qsizetype(random() % size_t(size + 1));
            if (pick == 0)
                from = 0, to = size;
            if (from > to)
                std::swap(from, to);
            const qsizetype expected = endsBefore[size_t(to)] - endsBefore[size_t(from)];
            ASSERT_EQ(lineEndsIn(bytes, from, to), expected) << size << " bytes, " << from << " to " << to;
            ASSERT_EQ(lineEndsInPortable(bytes, from, to), expected) << size << " bytes, " << from << " to " << to;
        }
    }
}

} // namespace
