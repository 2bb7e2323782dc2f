#include "XlsWriter.h"

#include "CompoundFile.h"
#include "HelperThread.h"
#include "SheetStream.h"
#include "WorkbookGlobals.h"

#include "text/TextHelpers.h"
#include "text/Translate.h"

#include <QLocale>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>

namespace zolen {

namespace {

// Pieces of about this many cells: enough of them for the two threads to share the work
// evenly, few enough that handing them over costs nothing.
constexpr qsizetype cellsPerPiece = 65536;

// Raises the error of the first cell of a piece that BIFF8 cannot hold.
void refuseOverflow(const WorkbookSheet &sheet, const PieceLayout &piece)
{
    switch (piece.overflow) {
    case PieceLayout::None:
        return;
    case PieceLayout::TooManyRows:
        throw Error(fillFormat(translate("La feuille %s a plus de %d lignes: le format .xls ne peut pas l'enregistrer."),
                               {sheet.caption(), maxXlsRows}));
    case PieceLayout::TooManyColumns:
        throw Error(tooManyColumnsMessage(sheet.caption()));
    case PieceLayout::TextTooLong:
        throw Error(tooLongTextMessage(sheet, piece.overflowColumn, piece.overflowRow, maxXlsTextLength,
                                       QStringLiteral(".xls")));
    }
}

} // namespace

void writeWorkbook(const Workbook &book, QIODevice &device)
{
    checkSheetsSavable(book, QStringLiteral(".xls"));
    QStringList captions;
    for (int i = 0; i < sheetCountOf(book); ++i)
        captions << captionOf(sheetAt(book, i));

    // The regional separator, taken here once: the helper thread must not ask for it.
    const QString decimalPoint = QLocale().decimalPoint();
    const std::vector<SheetPiece> pieces = cutIntoPieces(book, cellsPerPiece);
    const auto sheetOf = [&](const SheetPiece &piece) -> const WorkbookSheet & { return sheetAt(book, piece.sheet); };

    // Pieces laid out on both threads; then, in the file's order, their sizes, used
    // ranges and texts gathered per sheet, and the first cell BIFF8 cannot hold refused.
    std::vector<PieceLayout> found(pieces.size());
    {
        std::atomic<size_t> next = 0;
        const auto layOut = [&] {
            for (size_t k = next++; k < pieces.size(); k = next++)
                found[k] = layOutPiece(sheetOf(pieces[k]), pieces[k], decimalPoint);
        };
        HelperThread helper(layOut);
        layOut();
        helper.finish();
    }
    SharedStringTable strings;
    std::vector<SheetLayout> layouts(size_t(sheetCountOf(book)));
    std::vector<qsizetype> pieceSizes;
    for (size_t k = 0; k < pieces.size(); ++k) {
        const PieceLayout &piece = found[k];
        pieceSizes.push_back(piece.used.size);
        const WorkbookSheet &sheet = sheetOf(pieces[k]);
        refuseOverflow(sheet, piece);
        addPiece(layouts[size_t(pieces[k].sheet)], piece.used);
        for (const QString &text : piece.texts)
            strings.add(text);
    }
    found.clear();
    // The column widths, known now, open each sheet.
    for (size_t k = 0; k < pieces.size(); ++k) {
        if (!pieces[k].opensSheet)
            continue;
        SheetLayout &layout = layouts[size_t(pieces[k].sheet)];
        const qsizetype widths = columnWidthsSize(layout);
        layout.size += widths;
        pieceSizes[k] += widths;
    }

    std::vector<qsizetype> sheetSizes;
    qint64 contentSize = 0;
    for (const SheetLayout &layout : layouts) {
        sheetSizes.push_back(layout.size);
        contentSize += layout.size;
    }
    std::vector<PrintTitles> titles;
    for (int i = 0; i < sheetCountOf(book); ++i) {
        const PageSetup &setup = sheetAt(book, i).pageSetup();
        titles.push_back({setup.titleRow < maxXlsRows ? setup.titleRow : -1, std::min(setup.titleColumns, maxXlsColumns)});
    }
    const QByteArray globals = writeGlobals(captions, sheetSizes, titles, strings);
    contentSize += globals.size();

    // Pieces written in turns: this thread writes the even ones straight to the file, the
    // helper the odd ones into buffers, a few ahead at most, which this thread hands on.
    writeCompoundFile(device, contentSize, [&](const StreamWriter &write) {
        write(globals);
        const auto writeTo = [&](size_t k, RecordStream &stream) {
            const SheetPiece &piece = pieces[k];
            writePiece(sheetOf(piece), piece, layouts[size_t(piece.sheet)], strings, piece.sheet == 0, decimalPoint,
                       stream);
        };
        std::vector<QByteArray> written(pieces.size());
        std::vector<char> ready(pieces.size(), 0);
        std::vector<QByteArray> spare;  // buffers handed on, for the next pieces
        std::mutex lock;
        std::condition_variable changed;
        size_t handedOn = 0;  // pieces in the file
        bool stopping = false;
        std::exception_ptr helperFailure;
        HelperThread helper([&] {
            try {
                for (size_t k = 1; k < pieces.size(); k += 2) {
                    QByteArray room;
                    {
                        std::unique_lock<std::mutex> guard(lock);
                        changed.wait(guard, [&] { return stopping || k < handedOn + 4; });
                        if (stopping)
                            return;
                        if (!spare.empty()) {
                            room = std::move(spare.back());
                            spare.pop_back();
                        }
                    }
                    room.reserve(pieceSizes[k]);
                    RecordStream stream(std::move(room));
                    writeTo(k, stream);
                    std::lock_guard<std::mutex> guard(lock);
                    written[k] = stream.takeBytes();
                    ready[k] = 1;
                    changed.notify_all();
                }
            } catch (...) {
                std::lock_guard<std::mutex> guard(lock);
                helperFailure = std::current_exception();
                changed.notify_all();
            }
        });
        try {
            RecordStream stream(1 << 18, write);
            for (size_t k = 0; k < pieces.size(); ++k) {
                QByteArray bytes;
                if (k % 2 == 0) {
                    writeTo(k, stream);
                } else {
                    stream.finish();
                    {
                        std::unique_lock<std::mutex> guard(lock);
                        changed.wait(guard, [&] { return ready[k] || helperFailure; });
                        if (!ready[k])
                            std::rethrow_exception(helperFailure);
                        bytes = std::move(written[k]);
                    }
                    write(bytes);
                }
                std::lock_guard<std::mutex> guard(lock);
                if (!bytes.isNull())
                    spare.push_back(std::move(bytes));
                handedOn = k + 1;
                changed.notify_all();
            }
            stream.finish();
        } catch (...) {
            std::lock_guard<std::mutex> guard(lock);
            stopping = true;
            changed.notify_all();
            throw;
        }
        helper.finish();
    });
}

} // namespace zolen
