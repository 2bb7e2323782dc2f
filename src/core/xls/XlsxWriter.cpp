#include "XlsxWriter.h"

#include "HelperThread.h"
#include "SheetPieces.h"
#include "XlsxPackage.h"
#include "XlsxSheet.h"
#include "XlsxStyles.h"
#include "ZipWriter.h"

#include <QLocale>

#include <atomic>
#include <exception>
#include <functional>

namespace zolen {

namespace {

// Pieces of about this many cells: enough of them for the two threads to share even one
// big sheet evenly, each long enough that deflating it on its own costs next to nothing.
constexpr qsizetype cellsPerPiece = 65536;
// A piece's XML goes to the deflater in blocks of this size, never held whole.
constexpr qsizetype xmlBlockSize = 1 << 17;

// A piece of a sheet's rows, deflated, and what its cells take up; or why it could not be written.
struct WrittenRows {
    DeflatedPiece deflated;
    SheetExtent extent;
    std::exception_ptr failure;
};

WrittenRows writeRows(const WorkbookSheet &sheet, const SheetPiece &piece, QStringView decimalPoint)
{
    WrittenRows written;
    try {
        PieceDeflater deflater;
        XmlStream xml(xmlBlockSize, [&](QByteArrayView bytes) { deflater.add(bytes); });
        writeSheetRows(sheet, piece.firstRow, piece.endRow, decimalPoint, xml, written.extent);
        xml.finish();
        written.deflated = deflater.finish(false);
    } catch (const Error &) {
        written.failure = std::current_exception();
    }
    return written;
}

// A small part, made whole and deflated.
DeflatedPiece deflated(const std::function<void(XmlStream &)> &write, bool endsPart = true)
{
    XmlStream xml;
    write(xml);
    PieceDeflater deflater;
    deflater.add(xml.bytes());
    return deflater.finish(endsPart);
}

QByteArray sheetPartName(int index)
{
    return "xl/worksheets/sheet" + QByteArray::number(index + 1) + ".xml";
}

} // namespace

void writeXlsxWorkbook(const Workbook &book, QIODevice &device)
{
    checkSheetsSavable(book, QStringLiteral(".xlsx"));
    const int sheets = sheetCountOf(book);

    // The rows of every sheet, piece by piece on both threads. The regional separator is
    // taken here once: the helper thread must not ask for it.
    const QString decimalPoint = QLocale().decimalPoint();
    const std::vector<SheetPiece> pieces = cutIntoPieces(book, cellsPerPiece);
    std::vector<WrittenRows> rows(pieces.size());
    {
        std::atomic<size_t> next = 0;
        const auto writeSome = [&] {
            for (size_t k = next++; k < pieces.size(); k = next++)
                rows[k] = writeRows(sheetAt(book, pieces[k].sheet), pieces[k], decimalPoint);
        };
        HelperThread helper(writeSome);
        writeSome();
        helper.finish();
    }
    // The first cell the file cannot hold, in the order of the file, whichever thread met it.
    for (const WrittenRows &written : rows)
        if (written.failure)
            std::rethrow_exception(written.failure);

    ZipWriter zip(device);
    const auto addWhole = [&](QByteArrayView name, const std::function<void(XmlStream &)> &write) {
        const DeflatedPiece piece = deflated(write);
        zip.addPart(name, {&piece, 1});
    };
    addWhole("[Content_Types].xml", [&](XmlStream &xml) { writeContentTypes(xml, sheets); });
    addWhole("_rels/.rels", writePackageRelationships);
    addWhole("docProps/app.xml", [&](XmlStream &xml) { writeAppProperties(xml, book); });
    const QDateTime now = QDateTime::currentDateTimeUtc();
    addWhole("docProps/core.xml", [&](XmlStream &xml) { writeCoreProperties(xml, now); });
    addWhole("xl/workbook.xml", [&](XmlStream &xml) { writeWorkbookPart(xml, book); });
    addWhole("xl/_rels/workbook.xml.rels", [&](XmlStream &xml) { writeWorkbookRelationships(xml, sheets); });
    addWhole("xl/styles.xml", writeStyles);
    // Each sheet's opening, now that its rows have shown how far they reach, its rows, its closing.
    size_t k = 0;
    for (int i = 0; i < sheets; ++i) {
        const WorkbookSheet &sheet = sheetAt(book, i);
        SheetExtent extent;
        std::vector<DeflatedPiece> part(1);
        for (; k < pieces.size() && pieces[k].sheet == i; ++k) {
            extent.add(rows[k].extent);
            part.push_back(std::move(rows[k].deflated));
        }
        part.front() = deflated([&](XmlStream &xml) { writeSheetOpening(sheet, extent, i == 0, xml); }, false);
        part.push_back(deflated([&](XmlStream &xml) { writeSheetClosing(sheet, xml); }));
        zip.addPart(sheetPartName(i), part);
    }
    zip.finish();
}

} // namespace zolen
