#include "SharedStringTable.h"

namespace zolen {

namespace {

constexpr quint16 recordSst = 0x00FC;
constexpr quint16 recordContinue = 0x003C;
constexpr quint16 recordExtSst = 0x00FF;

struct Bucket {
    quint32 streamOffset;
    quint16 recordOffset;
};

} // namespace

quint32 SharedStringTable::add(const QString &text)
{
    ++total;
    auto found = indexOfText.constFind(text);
    if (found != indexOfText.constEnd())
        return found.value();
    const quint32 index = uniqueCount();
    // A deep copy: the text may only borrow its characters from the sheet.
    const QString kept(text.constData(), text.size());
    indexOfText.insert(kept, index);
    texts.push_back(kept);
    return index;
}

void SharedStringTable::write(RecordStream &stream) const
{
    const quint32 unique = uniqueCount();
    const quint16 perBucket = unique < 1024 ? 8 : static_cast<quint16>(unique / 128 + 1);
    std::vector<Bucket> buckets;

    auto room = [&] { return maxRecordData - stream.recordDataSize(); };
    auto nextRecord = [&] {
        stream.endRecord();
        stream.beginRecord(recordContinue); // CONTINUE: the table goes on
    };

    stream.beginRecord(recordSst); // SST: text cell count, distinct texts, then the texts
    stream.u32(total);
    stream.u32(unique);
    for (quint32 index = 0; index < unique; ++index) {
        const QString &text = texts[index];
        const bool wide = needsWideCharacters(text);
        const qsizetype unit = wide ? 2 : 1;
        // A string's header and its first character (both halves of a pair) share a record.
        const qsizetype firstUnits = text.size() > 1 && text.at(0).isHighSurrogate() ? 2 : 1;
        if (room() < 3 + firstUnits * unit)
            nextRecord();
        if (index % perBucket == 0)
            buckets.push_back({static_cast<quint32>(stream.size()),
                               static_cast<quint16>(stream.size() - stream.recordOffset())});
        stream.u16(static_cast<quint16>(text.size()));
        stream.u8(wide ? 1 : 0);
        qsizetype done = 0;
        while (done < text.size()) {
            qsizetype count = std::min<qsizetype>(room() / unit, text.size() - done);
            // Never part a surrogate pair between two records.
            if (count > 0 && done + count < text.size() && text.at(done + count - 1).isHighSurrogate())
                --count;
            if (count == 0) {
                nextRecord();
                stream.u8(wide ? 1 : 0); // the characters' form is repeated after a break
                continue;
            }
            stream.characters(QStringView(text).mid(done, count), wide);
            done += count;
        }
    }
    stream.endRecord();

    stream.beginRecord(recordExtSst); // EXTSST: where every perBucket-th string starts
    stream.u16(perBucket);
    for (const Bucket &bucket : buckets) {
        stream.u32(bucket.streamOffset);
        stream.u16(bucket.recordOffset);
        stream.u16(0);
    }
    stream.endRecord();
}

} // namespace zolen
