/*
 * Keeps a book of sheets in memory, formats and measures its cells, and saves it through the .xls
 * or .xlsx writer. A sheet has one store for cells and one for characters: a row is a start, count
 * and room in the first, a text cell a start and length in the second. Writes check the position,
 * take the inline store or fall back to storeAnywhere, and end in the owner's noteChange, which
 * emits changed() or holds it until the outermost endUpdate. Reads go through row or find and then
 * shownText. The free functions mostly forward to these methods.
 */
#include "Workbook.h"

#include "XlsWriter.h"
#include "XlsxWriter.h"

#include "text/TextHelpers.h"
#include "text/Translate.h"

#include <QLocale>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace zolen {

namespace {

// Room reserved for a sheet's cells at most (untouched room costs no memory).
constexpr size_t maxReservedCells = size_t(1) << 24;

} // namespace

// The number flag stays unset, which is how readers know the payload is a span and not a double.
// The span means something only with the text store of the sheet it was made for. The column is
// narrowed to 16 bits, so it must have passed checkPosition first (below 16384).
SheetCell SheetCell::ofText(int column, TextSpan text, const CellStyle &style)
{
    SheetCell cell;
    cell.columnIndex = quint16(column);
    cell.flags = flagsOf(style);
    cell.digits = digitsOf(style);
    cell.payload[0] = text.start;
    cell.payload[1] = text.length;
    return cell;
}

WorkbookSheet::WorkbookSheet(Workbook &book, const QString &caption) : owner(&book), sheetCaption(caption) {}

SheetRow WorkbookSheet::row(int index) const
{
    // An index outside the sheet gives an empty span, so find needs no row check of its own.
    if (index < 0 || index >= rowCount())
        return {};
    const RowPlace &place = rows[static_cast<size_t>(index)];
    return SheetRow(cellStore.data() + place.start, place.count);
}

QStringView WorkbookSheet::text(const SheetCell &cell) const
{
    // A number's payload is the bytes of a double; read as a span it would point at a meaningless
    // place in the store, hence the empty view.
    return cell.holdsNumber() ? QStringView() : QStringView(texts.data() + cell.text().start, cell.text().length);
}

QString WorkbookSheet::shownText(const SheetCell &cell) const
{
    const NumberFormat format = cell.style().number;
    double value;
    // The general format is tested first, which spares parsing the text and shows it as it stands.
    // With another format, a text that reads as a number is shown formatted too, while a cell
    // savedNumber refuses (text format, infinite value) falls through to the plain text below.
    if (format.kind != NumberFormat::General && savedNumber(cell, value))
        return numberFormatText(value, format);
    return cell.holdsNumber() ? generalFloatText(cell.number()) : text(cell).toString();
}

bool WorkbookSheet::savedNumber(const SheetCell &cell, double &value) const
{
    return savedNumber(cell, QLocale().decimalPoint(), value);
}

// Binary search, which relies on each row being kept in ascending column order. The pointer leads
// into the cell store, so the next change to the sheet can invalidate it.
const SheetCell *WorkbookSheet::find(int column, int rowIndex) const
{
    const SheetRow cellsOfRow = row(rowIndex);
    auto at = std::lower_bound(cellsOfRow.begin(), cellsOfRow.end(), column,
                               [](const SheetCell &cell, int c) { return cell.column() < c; });
    if (at == cellsOfRow.end() || at->column() != column)
        return nullptr;
    return &*at;
}

// The characters are appended even when the cell exists already; only its span is replaced. An
// empty text is stored as a cell of length 0 and does not remove the one that was there.
void WorkbookSheet::set(int column, int rowIndex, const CellRecord &record)
{
    checkPosition(column, rowIndex);
    // Spans hold 32-bit offsets, so the store must not outgrow them. Checked before the insert, so
    // a refused text leaves the store as it was.
    if (texts.size() + static_cast<size_t>(record.text.size()) > std::numeric_limits<quint32>::max())
        throw Error(QStringLiteral("Sheet text store full"));
    const TextSpan span{static_cast<quint32>(texts.size()), static_cast<quint32>(record.text.size())};
    texts.insert(texts.end(), record.text.utf16(), record.text.utf16() + record.text.size());
    store(rowIndex, SheetCell::ofText(column, span, record.style));
}

// Handles what the inline store does not: a new row, a full row, an overwrite or a column out of
// order. The cell passed in must not lie in this sheet's cell store, since the resize and the
// shift below can move or overwrite it before it is copied.
void WorkbookSheet::storeAnywhere(int rowIndex, const SheetCell &stored)
{
    const int column = stored.column();
    // Rows skipped on the way get a place with no room and take no cells from the store.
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
            // An overwrite changes neither the cell count nor the extent of the sheet, so only the
            // change is noted.
            owner->noteChange();
            return;
        }
    }
    if (place.count == place.room) {
        // Moved to the end of the store with more room; its old place stays unused.
        const qsizetype offset = at - first;
        // Doubling keeps moves rare as a row grows. With nothing reserved a row gets 4 cells, then
        // 8, then 16; with 10 columns reserved it gets 10, then 20.
        const quint32 room = std::max<quint32>({place.room * 2, quint32(reservedColumns), 4});
        if (cellStore.size() + room > std::numeric_limits<quint32>::max())
            throw Error(QStringLiteral("Sheet cell store full"));
        const size_t start = cellStore.size();
        cellStore.resize(start + room);
        std::copy_n(cellStore.data() + place.start, place.count, cellStore.data() + start);
        place.start = quint32(start);
        place.room = room;
        // The resize may have moved the whole store, so the pointers are made anew from the row's
        // new start and the saved offset.
        first = cellStore.data() + place.start;
        end = first + place.count;
        at = first + offset;
    }
    // Copied from the back because the ranges overlap. Putting column 3 into a row holding 1, 2
    // and 5 moves 5 one place right; the growth above has made sure that place exists.
    if (at != end)
        std::copy_backward(at, end, end + 1);
    *at = stored;
    ++place.count;
    ++cells;
    columns = std::max(columns, column + 1);
    owner->noteChange();
}

// The caption and the reserved column count stay, and the vectors keep their capacity, so
// refilling the sheet reuses the memory.
void WorkbookSheet::clear()
{
    rows.clear();
    cellStore.clear();
    texts.clear();
    columns = 0;
    cells = 0;
    frozenRowCount = 0;
    frozenColumnCount = 0;
    printing = PageSetup();
    owner->noteChange();
}

void WorkbookSheet::freeze(int columnCount, int rowCount)
{
    frozenColumnCount = std::clamp(columnCount, 0, maxColumns);
    frozenRowCount = std::clamp(rowCount, 0, maxRows);
    owner->noteChange();
}

void WorkbookSheet::setPageSetup(const PageSetup &setup)
{
    printing = setup;
    printing.header.truncate(maxHeaderLength);
    printing.footer.truncate(maxHeaderLength);
}

void WorkbookSheet::reserve(int columnCount, int rowCount)
{
    reservedColumns = std::clamp(columnCount, 0, maxColumns);
    rows.reserve(static_cast<size_t>(std::clamp(rowCount, 0, maxRows)));
    // Multiplied as size_t because the largest sheet, 16384 by 1048576, is 2^34 cells and
    // overflows an int; the cap then holds the request to 2^24. Only capacity is set here: the row
    // and cell counts do not change.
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
    // The cast only shares the bounds check: the other overload modifies nothing.
    return const_cast<Workbook *>(this)->sheet(index);
}

// Sheets are held by pointer, so a returned reference survives later additions, until clear or
// replaceSheets drops the sheet. The caption is not checked here; checkSheetsSavable holds those
// rules.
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
    // Each sheet reports changes to its owner, so it must point to this book; otherwise edits
    // would still signal through the book it came from.
    for (const auto &taken : sheets)
        taken->owner = this;
    noteChange();
}

void Workbook::beginUpdate() { ++updateDepth; }

void Workbook::endUpdate()
{
    // An end without a begin is ignored, so the depth never goes negative.
    if (updateDepth == 0)
        return;
    if (--updateDepth == 0 && pendingChange) {
        // Reset before emitting, so a slot that opens its own batch starts with nothing pending.
        // For begin, begin, change, end, end the signal goes out once, at the second end.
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

// A number comes back as its shown text, so handing the record to setCellRecord stores a text
// cell, not a number cell.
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

// Expects a magnitude of 0 or more; 0 counts as one digit, 999 gives 3 and 1000 gives 4.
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
        // Dividing back gives the same value only for a figure of at most two decimals. 12.5
        // becomes 1250 cents: two digits, plus separator and one decimal since the last zero is
        // not shown, 4 in all; 12.34 gives 5.
        if (cents / 100 == value) {
            const qint64 magnitude = std::llabs(static_cast<qint64>(cents));
            const qint64 fraction = magnitude % 100;
            return (value < 0 ? 1 : 0) + digitCount(magnitude / 100)
                + (fraction == 0 ? 0 : fraction % 10 == 0 ? 2 : 3);
        }
    }
    return generalFloatText(value).size();
}

// Below this an amount's cents and a whole number's digits are counted exactly.
constexpr double countedExactlyBelow = 1e15;

// The characters of numberFormatText(value, format), without making the text for the common cases.
qsizetype formattedCharacters(double value, const NumberFormat &format)
{
    const double magnitude = std::abs(value);
    switch (format.kind) {
    case NumberFormat::General:
        return generalFloatCharacters(value);
    case NumberFormat::Amount:
        if (magnitude < countedExactlyBelow) {
            // Rounded to cents before counting, as rounding can add a digit: 999.999 becomes
            // 100000 cents, so 1000, with 4 digits, one group separator and 3 for the decimals, 8
            // in all.
            const int digits = digitCount(static_cast<qint64>(std::nearbyint(magnitude * 100)) / 100);
            return (value < 0 ? 1 : 0) + digits + (digits - 1) / 3 + 3;
        }
        break;
    case NumberFormat::Digits:
        // Uses the same test as numberFormatText, and the two must stay in step or widths will not
        // match the text shown. With 4 digits, 42 counts 4, -42 counts 5 and 12345 counts 5.
        if (magnitude < countedExactlyBelow && value == std::trunc(value))
            return (value < 0 ? 1 : 0) + std::max<qsizetype>(format.digits, digitCount(qint64(magnitude)));
        return generalFloatCharacters(value);
    }
    return numberFormatText(value, format).size();
}

} // namespace

NumberFormat amountFormat()
{
    return NumberFormat{NumberFormat::Amount, 0};
}

NumberFormat digitsFormat(int digits)
{
    if (digits < 1 || digits > maxIdDigits)
        return NumberFormat();
    return NumberFormat{NumberFormat::Digits, quint8(digits)};
}

QString numberFormatCode(const NumberFormat &format)
{
    switch (format.kind) {
    case NumberFormat::Amount:
        return QStringLiteral("#,##0.00");
    case NumberFormat::Digits:
        return QString(format.digits, QLatin1Char('0'));
    case NumberFormat::General:
        break;
    }
    return QStringLiteral("General");
}

QString numberFormatText(double value, const NumberFormat &format)
{
    switch (format.kind) {
    case NumberFormat::Amount:
        return QLocale().toString(value, 'f', 2);
    case NumberFormat::Digits:
        // Only whole numbers are padded; 12.5 falls through to the general text. The zeros go on
        // the magnitude and the sign in front, so -42 with 4 digits shows as -0042.
        if (std::abs(value) < countedExactlyBelow && value == std::trunc(value)) {
            const QString digits = padLeft(QString::number(std::llabs(static_cast<qint64>(value))), QLatin1Char('0'),
                                           format.digits);
            return value < 0 ? QLatin1Char('-') + digits : digits;
        }
        break;
    case NumberFormat::General:
        break;
    }
    return generalFloatText(value);
}

int fittedCharacters(const SheetCell &cell)
{
    const qsizetype length = cell.holdsNumber() ? formattedCharacters(cell.number(), cell.style().number)
                                                : qsizetype(cell.text().length);
    // Capped before narrowing, so even a very long text fits the int.
    return int(std::min<qsizetype>(length, widestColumnCharacters));
}

std::vector<int> fittedColumnCharacters(const WorkbookSheet &sheet)
{
    std::vector<int> characters(size_t(sheet.columnCount()), 0);
    // Storing a cell raises columnCount() to at least one past its column, so every index here
    // lies within the vector.
    for (int row = 0; row < sheet.rowCount(); ++row)
        for (const SheetCell &cell : sheet.row(row))
            characters[size_t(cell.column())] = std::max(characters[size_t(cell.column())], fittedCharacters(cell));
    return characters;
}

QString captionOf(const WorkbookSheet &sheet) { return sheet.caption(); }

QString cellName(int column, int row)
{
    QString letters;
    // Letters count from 1 with no zero digit, hence the c - 1. Column 27 starts as 28: 27 % 26
    // gives B, then 27 / 26 leaves 1, which gives A, so AB; column 25 gives Z alone.
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row + 1);
}

void checkSheetsSavable(const Workbook &book, const QString &formatName)
{
    constexpr int maxSheetNameLength = 31;
    if (sheetCountOf(book) == 0)
        throw Error(translate("Le classeur ne contient aucune feuille à enregistrer."));
    QSet<QString> seen;
    for (int i = 0; i < sheetCountOf(book); ++i) {
        const QString caption = captionOf(sheetAt(book, i));
        const bool forbidden = caption.isEmpty() || caption.size() > maxSheetNameLength
            || std::any_of(caption.begin(), caption.end(), [](QChar c) { return QStringView(u":\\/?*[]").contains(c); })
            || caption.startsWith(QLatin1Char('\'')) || caption.endsWith(QLatin1Char('\''));
        if (forbidden)
            throw Error(fillFormat(translate("Nom de feuille refusé par le format %s: \"%s\" (1 à 31 caractères, sans : \\ / ? * [ ])."),
                                   {formatName, caption}));
        // Compared case-folded, so "Mai" and "MAI" count as the same name.
        const QString folded = caption.toCaseFolded();
        if (seen.contains(folded))
            throw Error(fillFormat(translate("Deux feuilles portent le nom \"%s\": le format %s exige des noms différents."),
                                   {caption, formatName}));
        seen.insert(folded);
    }
}

// Only builds the message; raising it is left to the caller.
QString tooLongTextMessage(const WorkbookSheet &sheet, int column, int row, int maxLength, const QString &formatName)
{
    return fillFormat(translate("La cellule %s de la feuille %s a plus de %d caractères: le format %s ne peut pas l'enregistrer."),
                      {cellName(column, row), sheet.caption(), maxLength, formatName});
}

void saveWorkbook(const Workbook &book, const QString &path)
{
    const bool xlsx = path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive);
    // Unbuffered: a buffered save file ignores a failing final flush and commits a
    // truncated workbook over the good one. The writers send a few large blocks anyway.
    QSaveFile file(path);
    try {
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            throw Error(withSystemReason(fillFormat(translate("Impossible de créer le fichier %s"), {path}),
                                         file.errorString()));
        if (xlsx)
            writeXlsxWorkbook(book, file);
        else
            writeWorkbook(book, file);
    } catch (...) {
        // Drops what was written so far, whatever the writer threw, so a workbook already at the
        // path stays as it was.
        file.cancelWriting();
        throw;
    }
    // Only here does the new file take the place of the old one; a failed commit is reported like
    // any other error.
    if (!file.commit())
        throw Error(withSystemReason(fillFormat(translate("Impossible d'enregistrer le fichier %s"), {path}),
                                     file.errorString()));
}

} // namespace zolen
