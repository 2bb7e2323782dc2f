#pragma once
// The search's passes over each journal's bytes, which take the time that grows with
// the store: the places where the searched text may start, and the lines counted up to
// each line found.
#include <QByteArrayView>

#include <array>

namespace zolen {

// A byte of the searched text, by its place in it: a byte b may stand there when
// (b & mask) == value, which holds for every byte that folds to it.
struct ByteFilter {
    qsizetype offset = 0;
    unsigned char mask = 0;
    unsigned char value = 0;
};
// Three bytes of the text far apart, so that few places hold all three but the matches.
using TextFilter = std::array<ByteFilter, 3>;

// The first place in [from, to) where each byte of the filter may stand; to when
// none. The bytes up to to + the filter's largest offset are read. Sixteen places at
// a time in the processor's vector instructions where it has them (every x86-64).
qsizetype nextCandidate(const unsigned char *data, qsizetype from, qsizetype to, const TextFilter &filter);
// The same in portable code, which the compiler turns into vector code where it can:
// what nextCandidate is on other processors.
qsizetype nextCandidatePortable(const unsigned char *data, qsizetype from, qsizetype to, const TextFilter &filter);

// How many lines end in [from, to) of the bytes, as the journal text splits them: at
// each LF, and at each CR that no LF follows (CR LF ends one line). Vector code as
// nextCandidate's, and its portable form.
qsizetype lineEndsIn(QByteArrayView bytes, qsizetype from, qsizetype to);
qsizetype lineEndsInPortable(QByteArrayView bytes, qsizetype from, qsizetype to);

} // namespace zolen
