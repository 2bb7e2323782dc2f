#include "xls/SharedStringTable.h"

#include <QtEndian>

#include <gtest/gtest.h>

using namespace zolen;

namespace {

struct Record {
    quint16 type;
    qsizetype offset; // of the header in the stream
    QByteArray data;
};

std::vector<Record> records(const QByteArray &stream)
{
    std::vector<Record> found;
    for (qsizetype at = 0; at + 4 <= stream.size();) {
        const quint16 type = qFromLittleEndian<quint16>(stream.constData() + at);
        const quint16 length = qFromLittleEndian<quint16>(stream.constData() + at + 2);
        found.push_back({type, at, stream.mid(at + 4, length)});
        at += 4 + length;
    }
    return found;
}

// Reads the SST the way the format describes it, independently of the writer: the counts,
// then per string its length and flags, characters that may go on in the next record after
// a repeated flags byte. Notes where each string's header stands in the stream.
struct DecodedTable {
    quint32 total = 0;
    quint32 unique = 0;
    QStringList texts;
    std::vector<qsizetype> headerOffsets;
    std::vector<qsizetype> headerRecordStarts;
};

DecodedTable decode(const std::vector<Record> &all)
{
    DecodedTable table;
    size_t index = 0;
    qsizetype at = 8;
    auto data = [&]() -> const QByteArray & { return all[index].data; };
    table.total = qFromLittleEndian<quint32>(data().constData());
    table.unique = qFromLittleEndian<quint32>(data().constData() + 4);
    for (quint32 k = 0; k < table.unique; ++k) {
        if (at == data().size()) {
            ++index;
            EXPECT_EQ(all[index].type, 0x003C);
            at = 0;
        }
        const quint16 length = qFromLittleEndian<quint16>(data().constData() + at);
        bool wide = data()[at + 2] & 1;
        // The header never stands alone at the end of a record.
        EXPECT_GE(data().size() - at, 3 + (wide ? 2 : 1)) << "string " << k;
        table.headerOffsets.push_back(all[index].offset + 4 + at);
        table.headerRecordStarts.push_back(all[index].offset);
        at += 3;
        QString text;
        while (text.size() < length) {
            if (at == data().size()) {
                ++index;
                EXPECT_EQ(all[index].type, 0x003C);
                wide = all[index].data[0] & 1;
                at = 1;
                // A character is never cut: a pair's halves stay together.
                EXPECT_FALSE(!text.isEmpty() && text.back().isHighSurrogate()) << "string " << k;
            }
            if (wide) {
                text += QChar(qFromLittleEndian<quint16>(data().constData() + at));
                at += 2;
            } else {
                text += QChar(static_cast<uchar>(data()[at]));
                at += 1;
            }
        }
        table.texts << text;
    }
    EXPECT_EQ(at, data().size());
    EXPECT_EQ(all[index + 1].type, 0x00FF); // EXTSST follows
    return table;
}

} // namespace

TEST(SharedStringTable, KeepsEachTextOnceInOrderOfFirstUse)
{
    SharedStringTable table;
    EXPECT_EQ(table.add(QStringLiteral("b")), 0u);
    EXPECT_EQ(table.add(QStringLiteral("a")), 1u);
    EXPECT_EQ(table.add(QStringLiteral("b")), 0u);
    EXPECT_EQ(table.uniqueCount(), 2u);
    EXPECT_EQ(table.totalCount(), 3u);
}

TEST(SharedStringTable, AnEmptyTableIsStillWritten)
{
    SharedStringTable table;
    RecordStream stream;
    table.write(stream);
    const std::vector<Record> all = records(stream.bytes());
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].type, 0x00FC);
    EXPECT_EQ(all[0].data, QByteArray(8, '\0'));
    EXPECT_EQ(all[1].type, 0x00FF);
    EXPECT_EQ(all[1].data, QByteArray::fromHex("0800"));
}

TEST(SharedStringTable, ALargeTableGoesOnInContinueRecordsWithoutBreakingAString)
{
    // The first string leaves 3 bytes in the SST record: room for the next header, not its first character.
    QStringList texts{QString(8224 - 8 - 3 - 3, QChar(u'a')), QStringLiteral("€uro")};
    for (int i = 0; i < 3000; ++i)
        texts << (i % 5 == 0 ? QStringLiteral("Prix € %1").arg(i) : QStringLiteral("Café n°%1").arg(i));
    texts << QString(10000, QChar(u'é'));                         // Latin-1 over two boundaries
    texts << QString(6000, QChar(u'€'));                          // UTF-16 over at least one
    texts << QString::fromUtf8("😀").repeated(5000);              // surrogate pairs
    for (int i = 0; i < 500; ++i)                                  // headers meet record ends
        texts << QString::number(i) + QString(i % 13, QChar(i % 2 ? u'x' : u'€'));
    SharedStringTable table;
    for (const QString &text : texts)
        table.add(text);
    table.add(texts[7]); // used twice, stored once

    RecordStream stream;
    stream.zeros(100); // the table rarely starts the stream: offsets are absolute
    table.write(stream);
    std::vector<Record> all = records(stream.bytes().mid(100));
    for (Record &record : all) {
        record.offset += 100;
        EXPECT_LE(record.data.size(), 8224);
    }
    ASSERT_EQ(all[0].type, 0x00FC);
    EXPECT_GT(std::count_if(all.begin(), all.end(), [](const Record &r) { return r.type == 0x003C; }), 8);

    const DecodedTable decoded = decode(all);
    EXPECT_EQ(decoded.total, static_cast<quint32>(texts.size() + 1));
    EXPECT_EQ(decoded.unique, static_cast<quint32>(texts.size()));
    ASSERT_EQ(decoded.texts.size(), texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i)
        ASSERT_EQ(decoded.texts[i], texts[i]) << "string " << i;

    // EXTSST: every dsst-th string, its absolute offset and its offset in its record.
    const QByteArray ext = all.back().data;
    ASSERT_EQ(all.back().type, 0x00FF);
    const quint16 perBucket = qFromLittleEndian<quint16>(ext.constData());
    EXPECT_EQ(perBucket, texts.size() / 128 + 1);
    const qsizetype buckets = (texts.size() + perBucket - 1) / perBucket;
    ASSERT_EQ(ext.size(), 2 + 8 * buckets);
    for (qsizetype b = 0; b < buckets; ++b) {
        const size_t first = static_cast<size_t>(b * perBucket);
        EXPECT_EQ(qFromLittleEndian<quint32>(ext.constData() + 2 + 8 * b), decoded.headerOffsets[first]);
        EXPECT_EQ(qFromLittleEndian<quint16>(ext.constData() + 6 + 8 * b),
                  decoded.headerOffsets[first] - decoded.headerRecordStarts[first]);
    }
}
