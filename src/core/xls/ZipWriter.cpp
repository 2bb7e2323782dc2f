/*
 * Deflates pieces of XML in memory and lays them out on a device as a zip archive. A PieceDeflater
 * takes bytes through add and gives them up at finish with their checksum and sizes.
 * ZipWriter::addPart merges those figures over the pieces of a part, so a complete local header
 * goes out ahead of the data, and notes where it began. ZipWriter::finish turns these notes into
 * the central directory, so it must come after the last part.
 */
#include "ZipWriter.h"

#include "DeviceWrite.h"

#include "text/Error.h"
#include "text/TextHelpers.h"
#include "text/Translate.h"

#include <QtEndian>

#include <limits>
#include <zlib.h>

namespace zolen {

namespace {

constexpr quint32 localHeaderSignature = 0x04034B50;
constexpr quint32 centralHeaderSignature = 0x02014B50;
constexpr quint32 endOfDirectorySignature = 0x06054B50;
constexpr quint16 versionNeeded = 20;  // 2.0: deflate
constexpr quint16 methodDeflate = 8;
// Every part dated 1 January 1980, 00:00 (MS-DOS date and time): the same book makes the
// same archive.
constexpr quint16 dosTime = 0;
// Years since 1980 from bit 9 up, month from bit 5, day in the low five bits: 0, 1 and 1 give 33.
constexpr quint16 dosDate = (1 << 5) | 1;
constexpr qint64 largestSize = std::numeric_limits<quint32>::max();
constexpr size_t mostEntries = std::numeric_limits<quint16>::max();

// Room added to a piece's deflated bytes whenever zlib runs out of it.
constexpr qsizetype roomStep = 1 << 16;

Error tooBig()
{
    return Error(translate("Le classeur est trop grand pour le format .xlsx."));
}

// A writer fault, never the book's.
Error zlibFault(int result)
{
    return Error(fillFormat(QStringLiteral("zlib error %d"), {result}));
}

// Little-endian fields of a header, one after the other.
class Header {
public:
    void u16(quint16 value)
    {
        bytes.resize(bytes.size() + 2);
        qToLittleEndian(value, bytes.data() + bytes.size() - 2);
    }
    // The lowest byte goes first: localHeaderSignature comes out as 50 4B 03 04.
    void u32(quint32 value)
    {
        bytes.resize(bytes.size() + 4);
        qToLittleEndian(value, bytes.data() + bytes.size() - 4);
    }
    QByteArray bytes;
};

} // namespace

// make_unique zeroes the struct, and its null allocator fields make zlib use its own defaults.
PieceDeflater::PieceDeflater() : stream(std::make_unique<z_stream_s>())
{
    // Raw deflate (negative window bits), the largest window, zlib's usual memory.
    const int result = deflateInit2(stream.get(), Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    if (result == Z_MEM_ERROR)
        throw std::bad_alloc();
    if (result != Z_OK)
        throw zlibFault(result);
}

PieceDeflater::~PieceDeflater()
{
    deflateEnd(stream.get());
}

void PieceDeflater::deflateAll(int flush)
{
    z_stream_s &z = *stream;
    do {
        // Each pass offers deflate at least 32,768 bytes: with 40,000 of 65,536 used, 25,536 are
        // left, so the room doubles to 131,072.
        if (piece.bytes.size() - used < roomStep / 2)
            piece.bytes.resize(std::max(piece.bytes.size() * 2, used + roomStep));
        z.next_out = reinterpret_cast<Bytef *>(piece.bytes.data() + used);
        z.avail_out = uInt(piece.bytes.size() - used);
        const int result = deflate(&z, flush);
        used = piece.bytes.size() - qsizetype(z.avail_out);
        if (result == Z_STREAM_END)
            return;
        if (result != Z_OK && result != Z_BUF_ERROR)  // Z_BUF_ERROR: nothing to do until more comes
            throw zlibFault(result);
    } while (z.avail_in > 0 || z.avail_out == 0 || flush == Z_FINISH);
}

void PieceDeflater::add(QByteArrayView bytes)
{
    piece.crc = quint32(crc32(piece.crc, reinterpret_cast<const Bytef *>(bytes.data()), uInt(bytes.size())));
    piece.size += bytes.size();
    // zlib only reads its input, hence the const_cast. deflateAll returns once all of it is
    // consumed, so the caller may then reuse its buffer.
    stream->next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.data()));
    stream->avail_in = uInt(bytes.size());
    deflateAll(Z_NO_FLUSH);
}

DeflatedPiece PieceDeflater::finish(bool endsPart)
{
    stream->avail_in = 0;
    deflateAll(endsPart ? Z_FINISH : Z_SYNC_FLUSH);
    // Forgets the text seen so far: the next piece then refers back to nothing before it, and can
    // be deflated without its neighbours.
    deflateReset(stream.get());
    piece.bytes.resize(used);
    piece.bytes.squeeze();
    used = 0;
    return std::exchange(piece, DeflatedPiece());
}

ZipWriter::ZipWriter(QIODevice &device) : device(device) {}

void ZipWriter::addPart(QByteArrayView name, std::span<const DeflatedPiece> pieces)
{
    qint64 size = 0;
    qint64 deflatedSize = 0;
    uLong crc = 0;
    for (const DeflatedPiece &piece : pieces) {
        // Combining needs the length before deflating of the piece being appended, and the pieces
        // in file order.
        crc = crc32_combine(crc, piece.crc, z_off_t(piece.size));
        size += piece.size;
        deflatedSize += piece.bytes.size();
    }
    // Checked before this part's first byte is written and before the figures are narrowed to 32
    // bits below. The part's start must fit too, since the directory stores it.
    if (size > largestSize || deflatedSize > largestSize || written > largestSize || entries.size() >= mostEntries)
        throw tooBig();
    const Entry entry{name.toByteArray(), quint32(crc), quint32(deflatedSize), quint32(size), quint32(written)};

    Header local;  // local file header: what the central directory repeats, before the data
    local.u32(localHeaderSignature);
    local.u16(versionNeeded);
    local.u16(0);
    local.u16(methodDeflate);
    local.u16(dosTime);
    local.u16(dosDate);
    local.u32(entry.crc);
    local.u32(entry.deflatedSize);
    local.u32(entry.size);
    local.u16(quint16(entry.name.size()));
    local.u16(0);
    local.bytes += entry.name;
    writeToDevice(device, local.bytes);
    written += local.bytes.size();
    for (const DeflatedPiece &piece : pieces) {
        writeToDevice(device, piece.bytes);
        written += piece.bytes.size();
    }
    entries.push_back(entry);
}

void ZipWriter::finish()
{
    if (written > largestSize)
        throw tooBig();
    const quint32 directoryOffset = quint32(written);
    Header directory;
    for (const Entry &entry : entries) {
        directory.u32(centralHeaderSignature);  // central directory header: a part, where its local header lies
        directory.u16(versionNeeded);           // made by: MS-DOS, 2.0
        directory.u16(versionNeeded);
        directory.u16(0);
        directory.u16(methodDeflate);
        directory.u16(dosTime);
        directory.u16(dosDate);
        directory.u32(entry.crc);
        directory.u32(entry.deflatedSize);
        directory.u32(entry.size);
        directory.u16(quint16(entry.name.size()));
        directory.u16(0);  // extra field
        directory.u16(0);  // comment
        directory.u16(0);  // disk
        directory.u16(0);  // internal attributes
        directory.u32(0);  // external attributes
        directory.u32(entry.offset);
        directory.bytes += entry.name;
    }
    // Measured before the end record joins the same buffer. An entry takes 46 bytes plus its name:
    // 59 for "xl/styles.xml".
    const qint64 directorySize = directory.bytes.size();
    directory.u32(endOfDirectorySignature);  // end of central directory: one disk, the parts, where they are listed
    directory.u16(0);
    directory.u16(0);
    // The count appears twice: entries on this disk, then entries in all.
    directory.u16(quint16(entries.size()));
    directory.u16(quint16(entries.size()));
    directory.u32(quint32(directorySize));
    directory.u32(directoryOffset);
    directory.u16(0);
    writeToDevice(device, directory.bytes);
    written += directory.bytes.size();
}

} // namespace zolen
