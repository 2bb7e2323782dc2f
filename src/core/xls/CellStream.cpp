/*
 * Sends a workbook through a device as a mark, a status and, for status 0, counted sheets of
 * counted cells, and rebuilds it at the other end. The reader takes the fields in exactly the
 * order and widths the writer uses, so the two functions must change together.
 */
#include "CellStream.h"

#include "text/Error.h"

#include <QDataStream>

namespace zolen {

namespace {

constexpr quint32 streamMark = 0x5A584C31; // "ZXL1"
enum CellKind : quint8 { NumberCell = 0, TextCell = 1 };

QDataStream &openStream(QDataStream &stream)
{
    // Both ends pin the same encoding, so programs built with different Qt 6 releases still
    // understand each other.
    stream.setVersion(QDataStream::Qt_6_0);
    return stream;
}

} // namespace

void writeCellStream(QIODevice &device, int status, const Workbook &book)
{
    QDataStream stream(&device);
    openStream(stream) << streamMark << qint32(status);
    if (status != 0)
        return;
    stream << quint32(sheetCountOf(book));
    for (int index = 0; index < sheetCountOf(book); ++index) {
        const WorkbookSheet &sheet = sheetAt(book, index);
        // The reader loops on this count, so it must equal the number of cells the two loops below
        // write.
        stream << sheet.caption() << quint64(sheet.cellCount());
        for (int row = 0; row < sheet.rowCount(); ++row) {
            for (const SheetCell &cell : sheet.row(row)) {
                stream << quint32(row) << quint16(cell.column());
                if (cell.holdsNumber())
                    stream << quint8(NumberCell) << cell.number();
                else
                    stream << quint8(TextCell) << sheet.text(cell).toString();
            }
        }
    }
}

bool readCellStream(QIODevice &device, int &status, Workbook &book)
{
    QDataStream stream(&device);
    quint32 mark = 0;
    qint32 statusRead = 0;
    openStream(stream) >> mark >> statusRead;
    if (stream.status() != QDataStream::Ok || mark != streamMark)
        return false;
    status = statusRead;
    if (status != 0)
        return true;
    quint32 sheets = 0;
    stream >> sheets;
    try {
        // A damaged count cannot keep the loop running: it stops once the data run out.
        for (quint32 index = 0; index < sheets && stream.status() == QDataStream::Ok; ++index) {
            QString caption;
            quint64 cells = 0;
            stream >> caption >> cells;
            WorkbookSheet &sheet = appendSheet(book, caption);
            for (quint64 k = 0; k < cells && stream.status() == QDataStream::Ok; ++k) {
                quint32 row = 0;
                quint16 column = 0;
                quint8 kind = 0;
                stream >> row >> column >> kind;
                if (kind == NumberCell) {
                    double value = 0;
                    stream >> value;
                    // Clamped before the conversion to int, where a row such as 4294967295 would
                    // turn into -1.
                    setCellNumber(sheet, column, int(qMin(row, quint32(WorkbookSheet::maxRows))), value, CellStyle());
                } else {
                    QString text;
                    stream >> text;
                    setCellRecord(sheet, column, int(qMin(row, quint32(WorkbookSheet::maxRows))),
                                  CellRecord{text, CellStyle()});
                }
            }
        }
    } catch (const Error &) {
        return false; // a cell where no sheet holds one
    }
    // Bytes left over also mean failure. On false the book may already hold the sheets read so
    // far.
    return stream.status() == QDataStream::Ok && stream.atEnd();
}

} // namespace zolen
