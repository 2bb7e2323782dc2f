#include "Workbook.h"

#include "text/TextHelpers.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace zolen {

namespace {

// Room reserved for a sheet's cells at most (untouched room costs no memory).
constexpr size_t maxReservedCells = size_t(1) << 24;

} // namespace

SheetCell SheetCell::ofText(int column, TextSpan text, const CellStyle &style)
{
    SheetCell cell;
    cell.columnIndex = quint16(column);
    cell.flags = flagsOf(style);
    cell.payload[0] = text.start;
    cell.payload[1] = text.length;
    return cell;
}

WorkbookSheet::WorkbookSheet(Workbook &book, const QString &caption) : owner(&book), sheetCaption(caption) {}

SheetRow WorkbookSheet::row(int index) const
{
    if (index < 0 || index >= rowCount())
        return {};
    const RowPlace &place = rows[static_cast<size_t>(index)];
    return SheetRow(cellStore.data() + place.start, place.count);
}

QStringView WorkbookSheet::text(const SheetCell &cell) const
{
    return cell.holdsNumber() ? QStringView() : QStringView(texts.data() + cell.text().start, cell.text().length);
}

QString WorkbookSheet::shownText(const SheetCell &cell) const
{
    return cell.holdsNumber() ? generalFloatText(cell.number()) : text(cell).toString();
}

bool WorkbookSheet::savedNumber(const SheetCell &cell, double &value) const
{
    return savedNumber(cell, QLocale().decimalPoint(), value);
}

const SheetCell *WorkbookSheet::find(int column, int rowIndex) const
{
    const SheetRow cellsOfRow = row(rowIndex);
    auto at = std::lower_bound(cellsOfRow.begin(), cellsOfRow.end(), column,
                               [](const SheetCell &cell, int c) { return cell.column() < c; });
    if (at == cellsOfRow.end() || at->column() != column)
        return nullptr;
    return &*at;
}

void WorkbookSheet::set(int column, int rowIndex, const CellRecord &record)
{
    checkPosition(column, rowIndex);
    if (texts.size() + static_cast<size_t>(record.text.size()) > std::numeric_limits<quint32>::max())
        throw Error(QStringLiteral("Sheet text store full"));
    const TextSpan span{static_cast<quint32>(texts.size()), static_cast<quint32>(record.text.size())};
    texts.insert(texts.end(), record.text.utf16(), record.text.utf16() + record.text.size());
    store(rowIndex, SheetCell::ofText(column, span, record.style));
}

void WorkbookSheet::storeAnywhere(int rowIndex, const SheetCell &stored)
{
    const int column = stored.column();
    if (rowIndex >= rowCount())
        rows.resize(static_cast<size_t>(rowIndex) + 1);
    RowPlace &place = rows[static_cast<size_t>(rowIndex)];
    SheetCell *first = cellStore.data() + place.start;
    SheetCell *end = first + place.count;
    SheetCell *at = end;
    // Sheets are filled left to right, so appending is the common case.
    if (place.count > 0 && end[-1].column() >= column) {
        at = std::lower_bound(first, end, column, [](const SheetCell &cell, int c) { return cell.column() < c; });
        if (at->column() == column) {
            *at = stored;
            owner->noteChange();
            return;
        }
    }
    if (place.count == place.room) {
        // Moved to the end of the store with more room; its old place stays unused.
        const qsizetype offset = at - first;
        const quint32 room = std::max<quint32>({place.room * 2, quint32(reservedColumns), 4});
        if (cellStore.size() + room > std::numeric_limits<quint32>::max())
            throw Error(QStringLiteral("Sheet cell store full"));
        const size_t start = cellStore.size();
        cellStore.resize(start + room);
        std::copy_n(cellStore.data() + place.start, place.count, cellStore.data() + start);
        place.start = quint32(start);
        place.room = room;
        first = cellStore.data() + place.start;
        end = first + place.count;
        at = first + offset;
    }
    if (at != end)
        std::copy_backward(at, end, end + 1);
    *at = stored;
    ++place.count;
    ++cells;
    columns = std::max(columns, column + 1);
    owner->noteChange();
}

void WorkbookSheet::clear()
{
    rows.clear();
    cellStore.clear();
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
    cellStore.reserve(std::min(size_t(reservedColumns) * size_t(rows.capacity()), maxReservedCells));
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
    return cell ? CellRecord{sheet.shownText(*cell), cell->style()} : CellRecord();
}

ShownCell shownCellAt(const WorkbookSheet &sheet, int column, int row)
{
    const SheetCell *cell = sheet.find(column, row);
    if (!cell)
        return ShownCell();
    double value;
    return ShownCell{sheet.shownText(*cell), sheet.savedNumber(*cell, value), cell->style()};
}

void setCellRecord(WorkbookSheet &sheet, int column, int row, const CellRecord &record)
{
    sheet.set(column, row, record);
}

void setCellNumber(WorkbookSheet &sheet, int column, int row, double value, const CellStyle &style)
{
    sheet.setNumber(column, row, value, style);
}

namespace {

int digitCount(qint64 magnitude)
{
    int digits = 1;
    for (; magnitude >= 10; magnitude /= 10)
        ++digits;
    return digits;
}

// The characters of generalFloatText(value), the decimal separator counted as one. Whole
// figures and cents, nearly every cell of a month, are counted without making the text:
// the writer fits the columns of a million cells.
qsizetype generalFloatCharacters(double value)
{
    if (std::abs(value) < 1e13) {
        const double cents = std::nearbyint(value * 100);
        if (cents / 100 == value) {
            const qint64 magnitude = std::llabs(static_cast<qint64>(cents));
            const qint64 fraction = magnitude % 100;
            return (value < 0 ? 1 : 0) + digitCount(magnitude / 100)
                + (fraction == 0 ? 0 : fraction % 10 == 0 ? 2 : 3);
        }
    }
    return generalFloatText(value).size();
}

} // namespace

int fittedCharacters(const SheetCell &cell)
{
    const qsizetype length = cell.holdsNumber() ? generalFloatCharacters(cell.number()) : qsizetype(cell.text().length);
    return int(std::min<qsizetype>(length, widestColumnCharacters));
}

std::vector<int> fittedColumnCharacters(const WorkbookSheet &sheet)
{
    std::vector<int> characters(size_t(sheet.columnCount()), 0);
    for (int row = 0; row < sheet.rowCount(); ++row)
        for (const SheetCell &cell : sheet.row(row))
            characters[size_t(cell.column())] = std::max(characters[size_t(cell.column())], fittedCharacters(cell));
    return characters;
}

QString captionOf(const WorkbookSheet &sheet) { return sheet.caption(); }

} // namespace zolen
