/*
 * Checks that a record stream yields the same bytes whether it keeps them, hands them on through a
 * small buffer or fills a buffer it was given. writeRecords supplies identical records to the
 * streams being compared. A draining stream needs finish before its output is complete.
 */
#include "xls/RecordStream.h"

#include <QtEndian>

#include <gtest/gtest.h>

using namespace zolen;

namespace {

// A few records of every field kind, lengths filled in at their ends.
void writeRecords(RecordStream &stream, int count)
{
    for (int i = 0; i < count; ++i) {
        stream.beginRecord(quint16(0x0200 + i % 7));
        stream.u8(quint8(i));
        stream.u16(quint16(i * 3));
        stream.u32(quint32(i) * 100003u);
        stream.f64(i / 8.0);
        stream.characters(u"Café €", i % 2 == 0);
        stream.zeros(i % 50);
        stream.endRecord();
    }
}

} // namespace

TEST(RecordStream, ADrainingStreamHandsOnTheSameBytesThroughASmallBuffer)
{
    RecordStream kept;
    writeRecords(kept, 500);

    QByteArray drained;
    int handed = 0;
    RecordStream draining(300, [&](QByteArrayView bytes) {
        drained.append(bytes);
        ++handed;
    });
    writeRecords(draining, 500);
    EXPECT_EQ(draining.size(), kept.size());  // drained bytes still count
    draining.finish();
    EXPECT_EQ(drained, kept.bytes());
    EXPECT_GT(handed, 20);
    // The length follows the two-byte record number and leaves out the four header bytes. Record 0
    // has no zeros at its end, so it is 27.
    EXPECT_EQ(qFromLittleEndian<quint16>(drained.constData() + 2), 1 + 2 + 4 + 8 + 6 * 2);  // the first record, characters wide
}

TEST(RecordStream, OffsetsCountTheBytesHandedOn)
{
    QByteArray drained;
    RecordStream stream(10, [&](QByteArrayView bytes) { drained.append(bytes); });
    writeRecords(stream, 3);
    const qsizetype before = stream.size();
    stream.beginRecord(0x00FC);
    EXPECT_EQ(stream.recordOffset(), before);
    const qsizetype field = stream.size();
    stream.u32(0);
    // The position counts from the start of the stream, including bytes already handed on.
    stream.patchU32(field, 0xA1B2C3D4);  // still in the buffer
    stream.endRecord();
    stream.finish();
    EXPECT_EQ(drained.size(), before + 8);
    EXPECT_EQ(qFromLittleEndian<quint32>(drained.constData() + before + 4), 0xA1B2C3D4u);
}

TEST(RecordStream, AStreamOverAGivenBufferHandsItBackWithItsBytes)
{
    QByteArray room;
    // Forty records of at most 80 bytes fit easily, so the buffer never has to grow and move,
    // which the address check below relies on.
    room.reserve(1 << 16);
    const char *const start = room.constData();
    RecordStream stream(std::move(room));
    writeRecords(stream, 40);
    RecordStream kept;
    writeRecords(kept, 40);
    QByteArray taken = stream.takeBytes();
    EXPECT_EQ(taken, kept.bytes());
    EXPECT_EQ(taken.constData(), start);  // the same room, nothing copied
    EXPECT_EQ(stream.size(), 0);
}
