// Where the searched text may start: the vector scan and the portable one agree with
// a place-by-place look, whatever the data's length, the start and the filter's reach.
#include "journals/ByteScan.h"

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

} // namespace
