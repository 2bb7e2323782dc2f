#include "xls/ZipWriter.h"

#include "TestSupport.h"
#include "WorkbookDump.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace zolen;

namespace {

DeflatedPiece deflated(const QByteArray &bytes, bool endsPart)
{
    PieceDeflater deflater;
    // Handed over in blocks, as a draining stream hands them.
    for (qsizetype at = 0; at < bytes.size(); at += 1000)
        deflater.add(QByteArrayView(bytes).sliced(at, std::min<qsizetype>(1000, bytes.size() - at)));
    return deflater.finish(endsPart);
}

} // namespace

// A part deflated in pieces on their own (one empty) is one part to a reader, its bytes in
// order and its CRC-32 right; so is a part of one piece, and an empty one. Python's zipfile
// reads the archive and checks every checksum.
TEST(ZipWriter, PiecesDeflatedApartMakeOnePartThatZipfileChecks)
{
    QByteArray xml;
    for (int row = 1; row <= 20000; ++row)
        xml += "<row r=\"" + QByteArray::number(row) + "\"><c><v>" + QByteArray::number(row * 1.25) + "</v></c></row>";
    const qsizetype third = xml.size() / 3;
    const std::vector<DeflatedPiece> pieces = {deflated(xml.first(third), false), deflated({}, false),
                                               deflated(xml.sliced(third, third), false),
                                               deflated(xml.sliced(2 * third), true)};
    const std::vector<DeflatedPiece> whole = {deflated("<?xml version=\"1.0\"?><a/>", true)};
    const std::vector<DeflatedPiece> empty = {deflated({}, true)};
    EXPECT_LT(pieces[0].bytes.size(), pieces[0].size / 4);  // deflated indeed

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("parts.zip"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ZipWriter zip(file);
    zip.addPart("xl/worksheets/sheet1.xml", pieces);
    zip.addPart("[Content_Types].xml", whole);
    zip.addPart("docProps/empty.xml", empty);
    zip.finish();
    file.close();

    const std::map<QString, QByteArray> parts = testSupport::readZipWithPython(path);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_TRUE(parts.at(QStringLiteral("xl/worksheets/sheet1.xml")) == xml);
    EXPECT_EQ(parts.at(QStringLiteral("[Content_Types].xml")), "<?xml version=\"1.0\"?><a/>");
    EXPECT_EQ(parts.at(QStringLiteral("docProps/empty.xml")), QByteArray());
}

// The end record counts parts in 16 bits: the archive refuses one part more, in the
// user's words, rather than write a count that wraps.
TEST(ZipWriter, MorePartsThanTheArchiveCountsAreRefused)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ZipWriter zip(buffer);
    const std::vector<DeflatedPiece> empty = {deflated({}, true)};
    for (int i = 0; i < 65535; ++i)
        zip.addPart("p" + QByteArray::number(i), empty);
    const QString message = testSupport::errorMessageOf([&] { zip.addPart("one too many", empty); });
    EXPECT_EQ(message, QStringLiteral("Le classeur est trop grand pour le format .xlsx."));
    zip.finish();
    EXPECT_EQ(qFromLittleEndian<quint16>(buffer.data().constData() + buffer.size() - 12), 65535);
}
