/*
 * Writes streams of chosen sizes into a compound file held in memory and reads them back with a
 * small independent reader. That reader, workbookStream, goes from the header to the list of FAT
 * sectors, joins these into one table, finds the directory and follows the stream's chain. Along
 * the way it claims each sector it visits, so overlaps and orphans show up. The remaining tests
 * cover a device that cannot be written and a content whose size differs from the one announced.
 */
#include "xls/CompoundFile.h"

#include "text/TextHelpers.h"

#include <QBuffer>
#include <QtEndian>

#include <gtest/gtest.h>
#include <set>

using namespace zolen;

namespace {

constexpr quint32 endOfChain = 0xFFFFFFFE;
constexpr quint32 freeSector = 0xFFFFFFFF;

quint32 u32(const QByteArray &bytes, qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); }
quint16 u16(const QByteArray &bytes, qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); }

// The header fills the first 512 bytes, so sector 0 begins at byte 512. Widening before the
// addition keeps a marker such as 0xFFFFFFFF from wrapping round to 0.
QByteArray sector(const QByteArray &file, quint32 number) { return file.mid((qsizetype(number) + 1) * 512, 512); }

// Recovers the Workbook stream by following the container's own tables, checking on the
// way what readers enforce: the header, whole sectors, a chain exactly as long as the size
// says, and no sector in two roles.
QByteArray workbookStream(const QByteArray &file)
{
    EXPECT_EQ(file.left(8), QByteArray::fromHex("D0CF11E0A1B11AE1"));
    EXPECT_EQ(u16(file, 0x1A), 3);
    EXPECT_EQ(u16(file, 0x1C), 0xFFFE);
    EXPECT_EQ(u16(file, 0x1E), 9);
    EXPECT_EQ(u32(file, 0x28), 0u);
    EXPECT_EQ(u32(file, 0x3C), endOfChain); // no mini stream
    EXPECT_EQ(file.size() % 512, 0);

    const quint32 fatCount = u32(file, 0x2C);
    std::set<quint32> used;
    auto claim = [&](quint32 number) { EXPECT_TRUE(used.insert(number).second) << "sector " << number << " twice"; };

    std::vector<quint32> fatSectors;
    for (quint32 slot = 0; slot < 109; ++slot) {
        const quint32 number = u32(file, 0x4C + 4 * slot);
        if (slot < fatCount)
            fatSectors.push_back(number);
        else
            EXPECT_EQ(number, freeSector) << "header slot " << slot; // FreeXL reads anything else
    }
    quint32 difat = u32(file, 0x44);
    for (quint32 left = u32(file, 0x48); left > 0; --left) {
        claim(difat);
        const QByteArray listed = sector(file, difat);
        // A DIFAT sector holds 127 FAT sector numbers, and its last four bytes give the next DIFAT
        // sector.
        for (int slot = 0; slot < 127 && fatSectors.size() < fatCount; ++slot)
            fatSectors.push_back(u32(listed, 4 * slot));
        difat = u32(listed, 4 * 127);
    }
    EXPECT_EQ(difat, endOfChain);
    EXPECT_EQ(fatSectors.size(), fatCount);

    // The FAT sectors must be joined in listed order, because the entry for sector n is then found
    // at byte 4 * n.
    QByteArray fat;
    for (quint32 number : fatSectors) {
        claim(number);
        fat += sector(file, number);
    }
    for (quint32 number : fatSectors)
        EXPECT_EQ(u32(fat, 4 * number), 0xFFFFFFFDu);

    const quint32 directory = u32(file, 0x30);
    claim(directory);
    EXPECT_EQ(u32(fat, 4 * directory), endOfChain);
    const QByteArray entries = sector(file, directory);
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t *>(entries.constData()), 10), QStringLiteral("Root Entry"));
    EXPECT_EQ(entries[0x42], 5);
    EXPECT_EQ(u32(entries, 0x4C), 1u);
    EXPECT_EQ(u32(entries, 0x74), endOfChain);
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t *>(entries.constData() + 128), 8), QStringLiteral("Workbook"));
    // The name length is in bytes and includes the closing zero: (8 + 1) * 2 = 18.
    EXPECT_EQ(u16(entries, 128 + 0x40), 18);
    EXPECT_EQ(entries[128 + 0x42], 2);

    const quint32 size = u32(entries, 128 + 0x78);
    EXPECT_GE(size, 4096u);
    QByteArray stream;
    quint32 chain = 0;
    for (quint32 number = u32(entries, 128 + 0x74); number != endOfChain; number = u32(fat, 4 * number)) {
        claim(number);
        stream += sector(file, number);
        ++chain;
    }
    EXPECT_EQ(chain, (size + 511) / 512);
    EXPECT_EQ(qsizetype(used.size()), file.size() / 512 - 1); // every sector has its role
    return stream.left(size);
}

} // namespace

TEST(CompoundFile, HoldsTheStreamInWholeSectorsForEverySize)
{
    struct Case {
        qsizetype contentSize;
        qsizetype fileSize; // 0: not fixed in advance
    };
    // Sizes around the mini-stream cutoff and around the 109 FAT sectors the header can list.
    const Case cases[] = {{0, 5632},          {988, 5632},       {4096, 5632},   {4097, 6144},
                          {2380854, 2401280}, {7087104, 0},      {7087105, 0},   {12852169, 12955136}};
    for (const Case &test : cases) {
        QByteArray content(test.contentSize, '\0');
        // The pattern repeats every 251 bytes, which does not divide 512, so neighbouring sectors
        // differ and a swapped one is noticed.
        for (qsizetype i = 0; i < content.size(); ++i)
            content[i] = static_cast<char>(i * 31 % 251);
        // Given in parts, as the writer does with the globals and its record buffer.
        const std::vector<QByteArray> parts{content.left(1000), content.mid(1000, 5000), content.mid(6000)};
        // The cuts at 1000 and 6000 fall inside sectors, and for short contents the later parts
        // are empty.
        QBuffer device;
        device.open(QIODevice::WriteOnly);
        writeCompoundFile(device, content.size(), [&](const StreamWriter &write) {
            for (const QByteArray &part : parts)
                write(part);
        });
        const QByteArray file = device.data();
        if (test.fileSize) {
            EXPECT_EQ(file.size(), test.fileSize) << test.contentSize;
        }
        EXPECT_EQ(u32(file, 0x48) > 0, test.contentSize > 7087104) << test.contentSize; // DIFAT only when needed

        QByteArray expected = content;
        expected.append(std::max<qsizetype>(4096 - content.size(), 0), '\0');
        EXPECT_TRUE(workbookStream(file) == expected) << test.contentSize;
    }
}

TEST(CompoundFile, ADeviceThatRefusesBytesIsAnError)
{
    QBuffer device;
    device.open(QIODevice::ReadOnly);
    EXPECT_THROW(writeCompoundFile(device, 100, [](const StreamWriter &write) { write(QByteArray(100, 'x')); }), Error);
}

TEST(CompoundFile, AContentOfAnotherSizeThanAnnouncedIsAnError)
{
    for (qsizetype size : {99, 101}) {
        QBuffer device;
        device.open(QIODevice::WriteOnly);
        EXPECT_THROW(writeCompoundFile(device, 100, [&](const StreamWriter &write) { write(QByteArray(size, 'x')); }),
                     Error)
            << size;
    }
}
