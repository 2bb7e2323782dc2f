#pragma once
// The zip archive that holds the parts of an .xlsx file: per part a local header and its
// deflated bytes, then the central directory that lists the parts. A part may be deflated
// in pieces, each on its own, so that two threads share a big part: pieces that end on a
// byte boundary join into one deflate stream, and their checksums into the part's.
#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>

#include <memory>
#include <span>
#include <vector>

struct z_stream_s;

namespace zolen {

struct DeflatedPiece {
    QByteArray bytes;
    quint32 crc = 0;   // CRC-32 of the bytes before deflating
    qint64 size = 0;   // bytes before deflating
};

// Deflates one piece at the fastest level (the user waits for the save, and XML packs well
// even so), as raw deflate (what zip holds). A piece ends with a flush to a byte boundary
// that lets the next piece follow, the last piece of a part with the end of the stream.
class PieceDeflater {
public:
    PieceDeflater();
    ~PieceDeflater();
    PieceDeflater(const PieceDeflater &) = delete;
    PieceDeflater &operator=(const PieceDeflater &) = delete;

    void add(QByteArrayView bytes);
    // The piece so far; the deflater starts a new one.
    DeflatedPiece finish(bool endsPart);

private:
    void deflateAll(int flush);

    std::unique_ptr<z_stream_s> stream;
    DeflatedPiece piece;
    qsizetype used = 0;  // of piece.bytes, whose room grows ahead of use
};

// Writes the archive straight to the device, part after part. Raises Error when the device
// refuses bytes (writeToDevice) and when the archive outgrows what a zip file without its
// 64-bit extension holds (4 GiB a part or in all, 65,535 parts).
class ZipWriter {
public:
    explicit ZipWriter(QIODevice &device);

    // A part of that name (ASCII, no leading slash) made of those pieces in order, the
    // last one ending the deflate stream.
    void addPart(QByteArrayView name, std::span<const DeflatedPiece> pieces);
    // The central directory and its end record; nothing may be added afterwards.
    void finish();

private:
    struct Entry {
        QByteArray name;
        quint32 crc;
        quint32 deflatedSize;
        quint32 size;
        quint32 offset;
    };
    QIODevice &device;
    std::vector<Entry> entries;
    qint64 written = 0;
};

} // namespace zolen
