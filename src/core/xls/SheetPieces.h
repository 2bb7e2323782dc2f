#pragma once
// A book's sheets cut into pieces of rows, so that the two threads of a save share even one
// big sheet; and what the cells of a piece, or of a whole sheet, take up.
#include "Workbook.h"

#include <algorithm>
#include <vector>

namespace zolen {

// The rows of a sheet from firstRow up to endRow; the first piece of a sheet opens it, its
// last one closes it.
struct SheetPiece {
    int sheet = 0;
    int firstRow = 0;
    int endRow = 0;
    bool opensSheet = true;
    bool closesSheet = true;
};

// The pieces of every sheet of the book in book order, about cellsPerPiece cells each (a
// sheet is one piece at least, a row never shared).
std::vector<SheetPiece> cutIntoPieces(const Workbook &book, qsizetype cellsPerPiece);

// The rows and columns that the written cells use (-1 and WorkbookSheet::maxColumns, -1
// while there are none), and per column the characters its width is fitted to
// (fittedCharacters of its widest cell).
struct SheetExtent {
    int firstRow = -1;
    int lastRow = -1;
    int firstColumn = WorkbookSheet::maxColumns;
    int lastColumn = -1;
    std::vector<int> columnCharacters;

    // A row whose written cells lie from firstColumn to lastColumn; rows come in order.
    void addRow(int row, int firstWritten, int lastWritten)
    {
        if (firstRow < 0)
            firstRow = row;
        lastRow = row;
        firstColumn = std::min(firstColumn, firstWritten);
        lastColumn = std::max(lastColumn, lastWritten);
    }
    void fitColumn(const SheetCell &cell)
    {
        const size_t column = size_t(cell.column());
        if (columnCharacters.size() <= column)
            columnCharacters.resize(column + 1, 0);
        columnCharacters[column] = std::max(columnCharacters[column], fittedCharacters(cell));
    }
    // The extent of the piece that follows this one.
    void add(const SheetExtent &next);
};

} // namespace zolen
