#include "ByteScan.h"

#if defined(__SSE2__) || defined(_M_X64)
#define ZOLEN_SCAN_SSE2
#include <emmintrin.h>
#endif

#include <bit>

namespace zolen {

namespace {

bool mayStartAt(const unsigned char *place, const TextFilter &filter)
{
    for (const ByteFilter &byte : filter)
        if ((place[byte.offset] & byte.mask) != byte.value)
            return false;
    return true;
}

} // namespace

qsizetype nextCandidatePortable(const unsigned char *data, qsizetype from, qsizetype to, const TextFilter &filter)
{
    constexpr qsizetype block = 64;
    const ByteFilter first = filter[0], second = filter[1], third = filter[2];
    qsizetype at = from;
    // A block is looked at place by place only when the three bytes stand somewhere in
    // it: a fixed-size loop of comparisons, which the compiler turns into vector code.
    for (; at + block <= to; at += block) {
        const unsigned char *p0 = data + at;
        const unsigned char *p1 = p0 + second.offset;
        const unsigned char *p2 = p0 + third.offset;
        unsigned char candidates = 0;
        for (qsizetype k = 0; k < block; ++k)
            candidates |= ((p0[k] & first.mask) == first.value) & ((p1[k] & second.mask) == second.value)
                & ((p2[k] & third.mask) == third.value);
        if (candidates)
            break;
    }
    for (; at < to; ++at)
        if (mayStartAt(data + at, filter))
            return at;
    return to;
}

#ifdef ZOLEN_SCAN_SSE2
// Sixteen places a step: each byte of the filter compared in one instruction, and the
// places where all three stand read off a bit mask.
qsizetype nextCandidate(const unsigned char *data, qsizetype from, qsizetype to, const TextFilter &filter)
{
    __m128i masks[3], values[3];
    for (size_t f = 0; f < filter.size(); ++f) {
        masks[f] = _mm_set1_epi8(char(filter[f].mask));
        values[f] = _mm_set1_epi8(char(filter[f].value));
    }
    // Where the filter's byte f stands among the sixteen places from place.
    const auto stands = [&](const unsigned char *place, size_t f) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(place + filter[f].offset));
        return _mm_cmpeq_epi8(_mm_and_si128(bytes, masks[f]), values[f]);
    };
    qsizetype at = from;
    for (; at + 16 <= to; at += 16) {
        const unsigned char *place = data + at;
        const __m128i all = _mm_and_si128(_mm_and_si128(stands(place, 0), stands(place, 1)), stands(place, 2));
        if (const unsigned places = unsigned(_mm_movemask_epi8(all)))
            return at + std::countr_zero(places);
    }
    for (; at < to; ++at)
        if (mayStartAt(data + at, filter))
            return at;
    return to;
}
#else
qsizetype nextCandidate(const unsigned char *data, qsizetype from, qsizetype to, const TextFilter &filter)
{
    return nextCandidatePortable(data, from, to, filter);
}
#endif

} // namespace zolen
