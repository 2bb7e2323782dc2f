/*
 * Writes the compound file front to back without ever seeking: header, content, zero padding,
 * directory, allocation table, then its extension. Every sector number is therefore worked out
 * from contentSize before the first byte goes out, and the content must match that size. Sector 0
 * is the one right after the header. For 10000 bytes, the stream takes sectors 0 to 19, the
 * directory 20 and the allocation table 21.
 */
#include "CompoundFile.h"

#include "DeviceWrite.h"

#include "text/TextHelpers.h"
#include "text/Translate.h"

#include <QtEndian>

#include <cstring>

namespace zolen {

namespace {

constexpr qsizetype sectorSize = 512;
constexpr qsizetype miniStreamCutoff = 4096;
constexpr quint32 entriesPerSector = sectorSize / 4;
constexpr quint32 headerFatSlots = 109;
// The last of the 128 entries links to the next such sector, which leaves 127.
constexpr quint32 difatSlotsPerSector = entriesPerSector - 1;

constexpr quint32 difatSectorMark = 0xFFFFFFFC;
constexpr quint32 fatSectorMark = 0xFFFFFFFD;
constexpr quint32 endOfChain = 0xFFFFFFFE;
constexpr quint32 freeSector = 0xFFFFFFFF;
constexpr quint32 noStream = 0xFFFFFFFF;

void put16(QByteArray &bytes, qsizetype offset, quint16 value) { qToLittleEndian(value, bytes.data() + offset); }
void put32(QByteArray &bytes, qsizetype offset, quint32 value) { qToLittleEndian(value, bytes.data() + offset); }

// Sectors of the allocation table (fat) and of its extension (difat) for n other sectors.
void sizeTables(quint32 n, quint32 &fat, quint32 &difat)
{
    // The tables also list their own sectors, so the smallest fat that covers everything is
    // searched upwards. With n = 127 one sector is enough (127 + 1 = 128 entries); with n = 128 it
    // takes two. The extension starts at fat = 110.
    for (fat = 1;; ++fat) {
        difat = fat <= headerFatSlots ? 0 : (fat - headerFatSlots + difatSlotsPerSector - 1) / difatSlotsPerSector;
        if (quint64(entriesPerSector) * fat >= quint64(n) + fat + difat)
            return;
    }
}

void writeDirectoryEntry(QByteArray &sector, int index, QStringView name, quint8 type, quint32 child,
                         quint32 start, quint32 size)
{
    const qsizetype at = index * 128;
    for (qsizetype i = 0; i < name.size(); ++i)
        put16(sector, at + 2 * i, name.at(i).unicode());
    // The length is in bytes and includes the closing zero: "Workbook" gives 18. The sector must
    // come in zero-filled, since that closing zero is not written here.
    put16(sector, at + 0x40, static_cast<quint16>(name.isEmpty() ? 0 : 2 * (name.size() + 1)));
    sector[at + 0x42] = static_cast<char>(type);
    sector[at + 0x43] = static_cast<char>(type == 0 ? 0 : 1); // black
    put32(sector, at + 0x44, noStream);
    put32(sector, at + 0x48, noStream);
    put32(sector, at + 0x4C, child);
    put32(sector, at + 0x74, start);
    put32(sector, at + 0x78, size);
}

} // namespace

void writeCompoundFile(QIODevice &device, qint64 contentSize,
                       const std::function<void(const StreamWriter &write)> &writeContent)
{
    // Shorter content is declared as 4096 bytes, because readers look for smaller streams in the
    // mini stream, which this file does not have. 100 bytes thus take 8 sectors.
    const qint64 streamSize = std::max<qint64>(contentSize, miniStreamCutoff);
    if (streamSize > 0x7FFFFFFF)
        throw Error(translate("Le classeur est trop grand pour le format .xls."));
    const quint32 streamSectors = static_cast<quint32>((streamSize + sectorSize - 1) / sectorSize);
    const quint32 directorySector = streamSectors;
    quint32 fatSectors, difatSectors;
    sizeTables(streamSectors + 1, fatSectors, difatSectors);
    const quint32 firstFatSector = directorySector + 1;
    const quint32 firstDifatSector = firstFatSector + fatSectors;

    QByteArray header(sectorSize, '\0');
    const quint8 signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memcpy(header.data(), signature, sizeof signature);
    put16(header, 0x18, 0x003E); // minor version
    put16(header, 0x1A, 0x0003); // major version 3: 512-byte sectors
    put16(header, 0x1C, 0xFFFE); // little-endian
    put16(header, 0x1E, 9);      // sector size 2^9
    put16(header, 0x20, 6);      // mini sector size 2^6
    put32(header, 0x2C, fatSectors);
    put32(header, 0x30, directorySector);
    put32(header, 0x38, miniStreamCutoff);
    put32(header, 0x3C, endOfChain); // no mini allocation table
    put32(header, 0x44, difatSectors ? firstDifatSector : endOfChain);
    put32(header, 0x48, difatSectors);
    for (quint32 slot = 0; slot < headerFatSlots; ++slot)
        put32(header, 0x4C + 4 * slot, slot < fatSectors ? firstFatSector + slot : freeSector);
    writeToDevice(device, header);

    qint64 written = 0;
    writeContent([&](QByteArrayView bytes) {
        writeToDevice(device, bytes);
        written += bytes.size();
    });
    // The header already written relies on the announced size, so a difference cannot be mended
    // here.
    if (written != contentSize)
        throw Error(fillFormat(QStringLiteral("Workbook stream of %d bytes, %d announced"), {written, contentSize}));
    // Fills the last sector, and for short content everything up to 4096 bytes: 10000 bytes get
    // 240 zeros, 100 bytes get 3996.
    writeToDevice(device, QByteArray(qsizetype(streamSectors) * sectorSize - contentSize, '\0'));

    QByteArray directory(sectorSize, '\0');
    // The root's child is entry 1, the stream below; its own start and size say that there is no
    // mini stream. Four entries of 128 bytes fill the sector, so the two unused ones are written
    // as well.
    writeDirectoryEntry(directory, 0, u"Root Entry", 5, 1, endOfChain, 0);
    writeDirectoryEntry(directory, 1, u"Workbook", 2, noStream, 0, static_cast<quint32>(streamSize));
    writeDirectoryEntry(directory, 2, {}, 0, noStream, 0, 0);
    writeDirectoryEntry(directory, 3, {}, 0, noStream, 0, 0);
    writeToDevice(device, directory);

    QByteArray fat(qsizetype(fatSectors) * sectorSize, '\xFF'); // every entry free to begin with
    // Each entry holds the number of the sector that follows it in the stream: for 20 sectors,
    // entry 0 holds 1 and entry 19 ends the chain.
    for (quint32 sector = 0; sector < streamSectors; ++sector)
        put32(fat, 4 * sector, sector + 1 < streamSectors ? sector + 1 : endOfChain);
    put32(fat, 4 * directorySector, endOfChain);
    for (quint32 i = 0; i < fatSectors; ++i)
        put32(fat, 4 * (firstFatSector + i), fatSectorMark);
    for (quint32 i = 0; i < difatSectors; ++i)
        put32(fat, 4 * (firstDifatSector + i), difatSectorMark);
    writeToDevice(device, fat);

    // FAT sectors beyond the header's 109 slots are listed in chained DIFAT sectors.
    for (quint32 i = 0; i < difatSectors; ++i) {
        QByteArray difat(sectorSize, '\xFF');
        for (quint32 slot = 0; slot < difatSlotsPerSector; ++slot) {
            // The first extension sector continues at table sector 109, counted from 0, and the
            // second at 236. Slots past the last table sector stay free.
            const quint32 listed = headerFatSlots + i * difatSlotsPerSector + slot;
            if (listed < fatSectors)
                put32(difat, 4 * slot, firstFatSector + listed);
        }
        put32(difat, 4 * difatSlotsPerSector, i + 1 < difatSectors ? firstDifatSector + i + 1 : endOfChain);
        writeToDevice(device, difat);
    }
}

} // namespace zolen
