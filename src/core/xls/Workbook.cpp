#include "Workbook.h"

#include "text/TextHelpers.h"

#include <algorithm>
#include <limits>

namespace zolen {

namespace {

const SheetRow noCells;

void checkPosition(int column, int row)
{
    if (column < 0 || row < 0 || column >= WorkbookSheet::maxColumns || row >= WorkbookSheet::maxRows)
        throw Error(QStringLiteral("Invalid cell position"));
}

} // namespace

WorkbookSheet::WorkbookSheet(Workbook &book, const QString &caption) : owner(&book), sheetCaption(caption) {}

const SheetRow &WorkbookSheet::row(int index) const
{
    if (index < 0 || index >= rowCount())
        return noCells;
    return rows[static_cast<size_t>(index)];
}

QStringView WorkbookSheet::text(const SheetCell &cell) const
{
    return QStringView(texts.data() + cell.textStart, cell.textLength);
}

const SheetCell *WorkbookSheet::find(int column, int rowIndex) const
{
    const SheetRow &cellsOfRow = row(rowIndex);
    auto at = std::lower_bound(cellsOfRow.begin(), cellsOfRow.end(), column,
                               [](const SheetCell &cell, int c) { return cell.column < c; });
    if (at == cellsOfRow.end() || at->column != column)
        return nullptr;
    return &*at;
}

void WorkbookSheet::set(int column, int rowIndex, const CellRecord &record)
{
    checkPosition(column, rowIndex);
    if (rowIndex >= rowCount())
        rows.resize(static_cast<size_t>(rowIndex) + 1);
    if (texts.size() + static_cast<size_t>(record.text.size()) > std::numeric_limits<quint32>::max())
        throw Error(QStringLiteral("Sheet text store full"));
    const SheetCell stored{column, static_cast<quint32>(texts.size()), static_cast<quint32>(record.text.size()),
                           record.style};
    texts.insert(texts.end(), record.text.utf16(), record.text.utf16() + record.text.size());
    SheetRow &cellsOfRow = rows[static_cast<size_t>(rowIndex)];
    // Sheets are filled left to right, so appending is the common case.
    if (cellsOfRow.empty() || cellsOfRow.back().column < column) {
        if (cellsOfRow.empty() && reservedColumns > 0)
            cellsOfRow.reserve(static_cast<size_t>(reservedColumns));
        cellsOfRow.push_back(stored);
        ++cells;
    } else {
        auto at = std::lower_bound(cellsOfRow.begin(), cellsOfRow.end(), column,
                                   [](const SheetCell &cell, int c) { return cell.column < c; });
        if (at->column == column) {
            *at = stored;
        } else {
            cellsOfRow.insert(at, stored);
            ++cells;
        }
    }
    columns = std::max(columns, column + 1);
    owner->noteChange();
}

void WorkbookSheet::clear()
{
    rows.clear();
    texts.clear();
    columns = 0;
    cells = 0;
    frozenRowCount = 0;
    frozenColumnCount = 0;
    owner->noteChange();
}

void WorkbookSheet::freeze(int columnCount, int rowCount)
{
    frozenColumnCount = std::clamp(columnCount, 0, maxColumns);
    frozenRowCount = std::clamp(rowCount, 0, maxRows);
    owner->noteChange();
}

void WorkbookSheet::reserve(int columnCount, int rowCount)
{
    reservedColumns = std::clamp(columnCount, 0, maxColumns);
    rows.reserve(static_cast<size_t>(std::clamp(rowCount, 0, maxRows)));
}

Workbook::Workbook(QObject *parent) : QObject(parent) {}

Workbook::~Workbook() = default;

WorkbookSheet &Workbook::sheet(int index)
{
    if (index < 0 || index >= sheetCount())
        throw Error(QStringLiteral("Invalid page number"));
    return *sheets[static_cast<size_t>(index)];
}

const WorkbookSheet &Workbook::sheet(int index) const
{
    return const_cast<Workbook *>(this)->sheet(index);
}

WorkbookSheet &Workbook::addSheet(const QString &caption)
{
    sheets.push_back(std::make_unique<WorkbookSheet>(*this, caption));
    noteChange();
    return *sheets.back();
}

void Workbook::clear()
{
    sheets.clear();
    noteChange();
}

void Workbook::replaceSheets(Workbook &loaded)
{
    sheets = std::move(loaded.sheets);
    loaded.sheets.clear();
    for (const auto &taken : sheets)
        taken->owner = this;
    noteChange();
}

void Workbook::beginUpdate() { ++updateDepth; }

void Workbook::endUpdate()
{
    if (updateDepth == 0)
        return;
    if (--updateDepth == 0 && pendingChange) {
        pendingChange = false;
        emit changed();
    }
}

void Workbook::noteChange()
{
    if (updateDepth > 0)
        pendingChange = true;
    else
        emit changed();
}

void clearBook(Workbook &book) { book.clear(); }

WorkbookSheet &appendSheet(Workbook &book, const QString &caption) { return book.addSheet(caption); }

int sheetCountOf(const Workbook &book) { return book.sheetCount(); }

WorkbookSheet &sheetAt(Workbook &book, int index) { return book.sheet(index); }

const WorkbookSheet &sheetAt(const Workbook &book, int index) { return book.sheet(index); }

void clearSheet(WorkbookSheet &sheet) { sheet.clear(); }

void beginBookUpdate(Workbook &book) { book.beginUpdate(); }

void endBookUpdate(Workbook &book) { book.endUpdate(); }

void lockHistory(Workbook &) {}

void unlockHistory(Workbook &) {}

void reserveCells(WorkbookSheet &sheet, int columns, int rows) { sheet.reserve(columns, rows); }

CellRecord cellRecordAt(const WorkbookSheet &sheet, int column, int row)
{
    const SheetCell *cell = sheet.find(column, row);
    return cell ? CellRecord{sheet.text(*cell).toString(), cell->style} : CellRecord();
}

void setCellRecord(WorkbookSheet &sheet, int column, int row, const CellRecord &record)
{
    sheet.set(column, row, record);
}

std::vector<int> fittedColumnCharacters(const WorkbookSheet &sheet)
{
    std::vector<int> characters(static_cast<size_t>(sheet.columnCount()), 0);
    for (int row = 0; row < sheet.rowCount(); ++row)
        for (const SheetCell &cell : sheet.row(row))
            characters[cell.column] = std::max(characters[cell.column],
                                               static_cast<int>(std::min<quint32>(cell.textLength, widestColumnCharacters)));
    return characters;
}

QString captionOf(const WorkbookSheet &sheet) { return sheet.caption(); }

} // namespace zolen
