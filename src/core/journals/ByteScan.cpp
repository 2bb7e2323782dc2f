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

// The line ends in [from, to) counted one byte at a time.
qsizetype lineEndsOneByOne(QByteArrayView bytes, qsizetype from, qsizetype to)
{
    qsizetype ends = 0;
    for (qsizetype i = from; i < to; ++i)
        ends += bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'));
    return ends;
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

qsizetype lineEndsInPortable(QByteArrayView bytes, qsizetype from, qsizetype to)
{
    constexpr qsizetype block = 64;
    const unsigned char *data = reinterpret_cast<const unsigned char *>(bytes.data());
    qsizetype ends = 0;
    qsizetype i = from;
    // Blocks of a fixed size, which the compiler turns into vector code; the byte after
    // each is read too.
    for (; i + block < qMin(to, bytes.size() - 1); i += block) {
        unsigned char inBlock = 0;
        for (qsizetype k = i; k < i + block; ++k)
            inBlock += (data[k] == '\n') | ((data[k] == '\r') & (data[k + 1] != '\n'));
        ends += inBlock;
    }
    return ends + lineEndsOneByOne(bytes, i, to);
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

// Sixteen places a step, each line end counted in its byte of a vector of counts,
// which is added up before a count could pass 255.
qsizetype lineEndsIn(QByteArrayView bytes, qsizetype from, qsizetype to)
{
    const unsigned char *data = reinterpret_cast<const unsigned char *>(bytes.data());
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r'), zero = _mm_setzero_si128();
    const qsizetype vectorsEnd = qMin(to, bytes.size() - 1); // the byte after each place is read too
    qsizetype ends = 0;
    qsizetype at = from;
    while (at + 16 <= vectorsEnd) {
        __m128i counts = zero;
        for (int step = 0; step < 255 && at + 16 <= vectorsEnd; ++step, at += 16) {
            const __m128i bytesHere = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + at));
            const __m128i bytesAfter = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + at + 1));
            const __m128i loneCr = _mm_andnot_si128(_mm_cmpeq_epi8(bytesAfter, lf), _mm_cmpeq_epi8(bytesHere, cr));
            counts = _mm_sub_epi8(counts, _mm_or_si128(_mm_cmpeq_epi8(bytesHere, lf), loneCr)); // a match is -1
        }
        const __m128i sums = _mm_sad_epu8(counts, zero); // the two halves' sums
        ends += _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums));
    }
    return ends + lineEndsOneByOne(bytes, at, to);
}
#else
qsizetype nextCandidate(const unsigned char *data, qsizetype from, qsizetype to, const TextFilter &filter)
{
    return nextCandidatePortable(data, from, to, filter);
}

qsizetype lineEndsIn(QByteArrayView bytes, qsizetype from, qsizetype to)
{
    return lineEndsInPortable(bytes, from, to);
}
#endif

} // namespace zolen
