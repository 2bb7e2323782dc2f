/*
 * Splits sheets into row ranges and merges the extents measured for them. Both directions depend
 * on row order: pieces come out in sequence, and extents must be added back in that sequence.
 */
#include "SheetPieces.h"

namespace zolen {

std::vector<SheetPiece> cutIntoPieces(const Workbook &book, qsizetype cellsPerPiece)
{
    std::vector<SheetPiece> pieces;
    for (int index = 0; index < sheetCountOf(book); ++index) {
        const WorkbookSheet &sheet = sheetAt(book, index);
        SheetPiece piece{index, 0, 0, true, false};
        qsizetype cells = 0;
        for (int row = 0; row < sheet.rowCount(); ++row) {
            cells += qsizetype(sheet.row(row).size());
            // With 3 cells a row and cellsPerPiece 5, the cut falls after the second row, at 6
            // cells. No cut follows the last row, which would leave an empty closing piece.
            if (cells >= cellsPerPiece && row + 1 < sheet.rowCount()) {
                piece.endRow = row + 1;
                pieces.push_back(piece);
                piece = SheetPiece{index, row + 1, 0, false, false};
                cells = 0;
            }
        }
        // A sheet without rows still gets one piece, 0 to 0, that opens and closes it.
        piece.endRow = sheet.rowCount();
        piece.closesSheet = true;
        pieces.push_back(piece);
    }
    return pieces;
}

void SheetExtent::add(const SheetExtent &next)
{
    if (next.firstRow >= 0) {
        if (firstRow < 0)
            firstRow = next.firstRow;
        // Taken without comparing, since next lies further down.
        lastRow = next.lastRow;
        firstColumn = std::min(firstColumn, next.firstColumn);
        lastColumn = std::max(lastColumn, next.lastColumn);
    }
    if (columnCharacters.size() < next.columnCharacters.size())
        columnCharacters.resize(next.columnCharacters.size(), 0);
    for (size_t column = 0; column < next.columnCharacters.size(); ++column)
        columnCharacters[column] = std::max(columnCharacters[column], next.columnCharacters[column]);
}

} // namespace zolen
