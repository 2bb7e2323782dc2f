#pragma once
// The spreadsheet book: sheets of sparse cells, each cell a number or a text with a style.
// The report tables fill it, the workbook page shows it, the .xls writer saves it
// and the .xls reader fills it from a register's workbook.
//
// What every user of the book sees of a cell:
// - A number cell keeps the double it was given. No text is made for it until something
//   shows it; its shown text is generalFloatText(value) (at most 15 significant digits, the
//   regional decimal separator of the moment it is shown). Whoever puts a number in decides
//   its digits: the report tables put in their sums as the 15-digit figures they show.
// - A text cell keeps its text and shows it as it stands.
// - An empty cell (never set, or set to an empty text) shows "" and is no cell in the file.
// - Saved as a number, exactly as held (-0 as 0): a number cell, unless its value is one
//   BIFF8 cannot carry (infinite, NaN, subnormal) or its style is the text format, when its
//   shown text is saved; and a text cell whose text reads as a number in the regional
//   settings (tryLocaleTextToFloat) while its style is not the text format. Every other
//   cell is saved as its text.
// - A cell saved as a number whose style has a number format other than the general one
//   shows its value in that format (numberFormatText), in the grid as in the saved file.
// - shownCellAt(sheet, column, row) gives a cell's shown text, style and isNumber, which
//   tells exactly that: the cell is saved as a number (what a grid aligns as one).
// - Loaded through FreeXL, numbers become number cells; dates, times and texts text cells.
// - One thread at a time changes a book; saving reads it from two threads, unchanged.
#include "text/Error.h"
#include "text/TextHelpers.h"

#include <QObject>
#include <QString>

#include <cstring>
#include <limits>
#include <memory>
#include <span>
#include <vector>

namespace zolen {

class Workbook;

// How a number shows: in the general format; as an amount, with two decimals and grouped
// thousands; or as a whole number of at least `digits` digits, zeros in front (an ID read
// as 0001 keeps its zeros).
struct NumberFormat {
    enum Kind : quint8 { General, Amount, Digits };
    Kind kind = General;
    quint8 digits = 0;  // Digits only: 1 to maxIdDigits
    bool operator==(const NumberFormat &) const = default;
};
// Beyond 15 digits a number no longer holds every ID exactly: such IDs keep the general format.
constexpr int maxIdDigits = 15;
NumberFormat amountFormat();
// Digits for 1 to maxIdDigits digits, the general format otherwise.
NumberFormat digitsFormat(int digits);
// The format code both file formats carry: "General", "#,##0.00", "0000".
QString numberFormatCode(const NumberFormat &format);
// A number as the format shows it, with the regional separators.
QString numberFormatText(double value, const NumberFormat &format);

// How a cell looks; the default style is the sheet's default.
struct CellStyle {
    bool bold = false;
    // The cell's number format is "text": its text is saved as text even when it reads as a number.
    bool textFormat = false;
    NumberFormat number;
    bool operator==(const CellStyle &) const = default;
};

// How a sheet prints. Header and footer are written in the codes both file formats carry:
// &L, &C and &R begin the left, centre and right parts, &A is the sheet's name, &P the page,
// &N the number of pages, && an ampersand.
struct PageSetup {
    // The paper by the code both file formats share (9 is A4); 0 leaves it to the reader.
    int paperSize = 0;
    bool landscape = false;
    bool fitToWidth = false;  // one page wide, as many pages tall as needed
    bool centred = false;     // centred horizontally on the page
    QString header;
    QString footer;
    // The row printed again at the top of every page (-1 for none), and the leading columns
    // printed again at the left of every page.
    int titleRow = -1;
    int titleColumns = 0;
};
// The files hold at most this many characters of a header or a footer.
constexpr int maxHeaderLength = 255;

// A cell's text and style, as the import of a register's workbook reads it and as texts are put in.
struct CellRecord {
    QString text;
    CellStyle style;
};

// What a cell shows (the grid of the workbook page reads this).
struct ShownCell {
    QString text;
    bool isNumber = false;  // saved as a number, see above
    CellStyle style;
};

// Where a text cell's characters lie in the sheet's text store.
struct TextSpan {
    quint32 start;
    quint32 length;
};

// A stored cell. A month's sheets hold millions of cells, so a cell costs 12 bytes,
// plus the characters of a text; a number costs nothing more.
class SheetCell {
public:
    // Left unset: the room a row gets in the store is written cell by cell right after.
    SheetCell() {}
    static SheetCell ofNumber(int column, double value, const CellStyle &style)
    {
        SheetCell cell;
        cell.columnIndex = quint16(column);
        cell.flags = quint8(flagsOf(style) | numberFlag);
        cell.digits = digitsOf(style);
        std::memcpy(cell.payload, &value, sizeof value);
        return cell;
    }
    static SheetCell ofText(int column, TextSpan text, const CellStyle &style);

    int column() const { return columnIndex; }
    CellStyle style() const
    {
        const NumberFormat::Kind kind = (flags & amountFlag) ? NumberFormat::Amount
            : (flags & digitsFlag)                          ? NumberFormat::Digits
                                                            : NumberFormat::General;
        return CellStyle{(flags & boldFlag) != 0, (flags & textFormatFlag) != 0, NumberFormat{kind, digits}};
    }
    bool holdsNumber() const { return (flags & numberFlag) != 0; }
    // The value of a number cell.
    double number() const
    {
        double value;
        std::memcpy(&value, payload, sizeof value);
        return value;
    }
    // Where the characters of a text cell lie in the sheet's text store.
    TextSpan text() const { return TextSpan{payload[0], payload[1]}; }

private:
    enum : quint8 { boldFlag = 1, textFormatFlag = 2, numberFlag = 4, amountFlag = 8, digitsFlag = 16 };
    // A Digits format without a digit count in range is the general format.
    static quint8 digitsOf(const CellStyle &style)
    {
        const NumberFormat &format = style.number;
        return format.kind == NumberFormat::Digits && format.digits >= 1 && format.digits <= maxIdDigits ? format.digits
                                                                                                        : 0;
    }
    static quint8 flagsOf(const CellStyle &style)
    {
        return quint8((style.bold ? boldFlag : 0) | (style.textFormat ? textFormatFlag : 0)
                      | (style.number.kind == NumberFormat::Amount ? amountFlag : 0)
                      | (digitsOf(style) > 0 ? digitsFlag : 0));
    }
    quint16 columnIndex;
    quint8 flags;
    quint8 digits;       // of a Digits format; in the room the alignment leaves anyway
    quint32 payload[2];  // a number's 8 bytes, or a text's span
};
static_assert(sizeof(SheetCell) == 12);

// The cells of one row, by ascending column; valid until the sheet next changes.
using SheetRow = std::span<const SheetCell>;

class WorkbookSheet {
public:
    // Beyond these a position is refused outright; the .xls writer has tighter limits of its own.
    static constexpr int maxRows = 1048576;
    static constexpr int maxColumns = 16384;

    WorkbookSheet(Workbook &book, const QString &caption);
    WorkbookSheet(const WorkbookSheet &) = delete;
    WorkbookSheet &operator=(const WorkbookSheet &) = delete;

    const QString &caption() const { return sheetCaption; }
    // One past the last row, or column, that holds a cell; 0 for an empty sheet.
    int rowCount() const { return static_cast<int>(rows.size()); }
    int columnCount() const { return columns; }
    // Cells of a row in column order; an empty row outside 0 .. rowCount() - 1.
    SheetRow row(int index) const;
    // The characters of a text cell of this sheet, valid until the sheet next changes.
    QStringView text(const SheetCell &cell) const;
    // The text a cell of this sheet shows: a number in the general format, a text as it stands.
    QString shownText(const SheetCell &cell) const;
    // The number the saved file holds for a cell of this sheet; false when it holds a text.
    bool savedNumber(const SheetCell &cell, double &value) const;
    // The same with the regional decimal separator taken once by the caller (the writer
    // asks for every cell, twice, on two threads: inline).
    bool savedNumber(const SheetCell &cell, QStringView decimalPoint, double &value) const
    {
        if (cell.style().textFormat)
            return false;
        if (cell.holdsNumber())
            value = cell.number();
        else if (!tryLocaleTextToFloat(text(cell), decimalPoint, value))
            return false;
        // Neither infinite, nor subnormal, nor NaN; and never -0.
        const double magnitude = value < 0 ? -value : value;
        if (magnitude == 0) {
            value = 0.0;
            return true;
        }
        return magnitude >= std::numeric_limits<double>::min() && magnitude <= std::numeric_limits<double>::max();
    }
    qsizetype cellCount() const { return cells; }
    // The leading rows and columns that stay in view while scrolling, in the window's grid and
    // in the saved file alike; 0 for none.
    int frozenRows() const { return frozenRowCount; }
    int frozenColumns() const { return frozenColumnCount; }
    void freeze(int columns, int rows);
    const PageSetup &pageSetup() const { return printing; }
    // Header and footer cut to maxHeaderLength characters.
    void setPageSetup(const PageSetup &setup);

    const SheetCell *find(int column, int row) const;
    void set(int column, int row, const CellRecord &record);
    void setNumber(int column, int row, double value, const CellStyle &style)
    {
        checkPosition(column, row);
        store(row, SheetCell::ofNumber(column, value, style));
    }
    // Raises Error for a negative position or one beyond the maximum.
    static void checkPosition(int column, int row)
    {
        if (column < 0 || row < 0 || column >= maxColumns || row >= maxRows)
            throw Error(QStringLiteral("Invalid cell position"));
    }
    void clear();
    void reserve(int columns, int rows);

private:
    friend class Workbook;
    // Cells mostly come row by row, left to right, into the room reserved: that case inline.
    void store(int row, const SheetCell &cell);
    void storeAnywhere(int row, const SheetCell &cell);
    // A row's cells lie together in the sheet's cell store, with room for more.
    struct RowPlace {
        quint32 start = 0;
        quint32 count = 0;
        quint32 room = 0;
    };
    Workbook *owner;
    QString sheetCaption;
    // Every row's cells in one store, not a block per row; a row that outgrows its room
    // moves to the end, leaving its old place unused until clear().
    std::vector<SheetCell> cellStore;
    std::vector<RowPlace> rows;
    // Every cell text one after the other; an overwritten text is left unused until clear().
    std::vector<char16_t> texts;
    int columns = 0;
    int reservedColumns = 0;
    qsizetype cells = 0;
    int frozenRowCount = 0;
    int frozenColumnCount = 0;
    PageSetup printing;
};

// Emits changed() once per batch of changes: at once outside beginBookUpdate/endBookUpdate,
// at the last endBookUpdate inside.
class Workbook : public QObject {
    Q_OBJECT
public:
    explicit Workbook(QObject *parent = nullptr);
    ~Workbook() override;

    int sheetCount() const { return static_cast<int>(sheets.size()); }
    WorkbookSheet &sheet(int index);
    const WorkbookSheet &sheet(int index) const;
    WorkbookSheet &addSheet(const QString &caption);
    void clear();
    // Takes over the sheets of another book (used to swap in a fully loaded file).
    void replaceSheets(Workbook &loaded);

    void beginUpdate();
    void endUpdate();
    void noteChange()
    {
        if (updateDepth > 0)
            pendingChange = true;
        else
            emit changed();
    }

signals:
    void changed();

private:
    std::vector<std::unique_ptr<WorkbookSheet>> sheets;
    int updateDepth = 0;
    bool pendingChange = false;
};

inline void WorkbookSheet::store(int row, const SheetCell &cell)
{
    if (row < rowCount()) {
        RowPlace &place = rows[size_t(row)];
        if (place.count < place.room
            && (place.count == 0 || cellStore[place.start + place.count - 1].column() < cell.column())) {
            cellStore[place.start + place.count++] = cell;
            ++cells;
            if (cell.column() >= columns)
                columns = cell.column() + 1;
            owner->noteChange();
            return;
        }
    }
    storeAnywhere(row, cell);
}

// The book operations the rest of the program calls. Columns and rows count from 0.
void clearBook(Workbook &book);
WorkbookSheet &appendSheet(Workbook &book, const QString &caption);
int sheetCountOf(const Workbook &book);
// Raises Error "Invalid page number" outside 0 .. sheetCountOf - 1.
WorkbookSheet &sheetAt(Workbook &book, int index);
const WorkbookSheet &sheetAt(const Workbook &book, int index);
void clearSheet(WorkbookSheet &sheet);
void beginBookUpdate(Workbook &book);
void endBookUpdate(Workbook &book);
// The book records no undo steps, so there is nothing to lock; callers still pair these calls.
void lockHistory(Workbook &book);
void unlockHistory(Workbook &book);
// Room for that many cells; cells beyond stay writable.
void reserveCells(WorkbookSheet &sheet, int columns, int rows);
// The cell's shown text and style; an empty cell gives the default record (empty text, default style).
CellRecord cellRecordAt(const WorkbookSheet &sheet, int column, int row);
// The cell's shown text, whether it is a number and its style; an empty cell gives "", false
// and the default style.
ShownCell shownCellAt(const WorkbookSheet &sheet, int column, int row);
// Both raise Error for a negative position or one beyond the sheet's maximum.
void setCellRecord(WorkbookSheet &sheet, int column, int row, const CellRecord &record);
void setCellNumber(WorkbookSheet &sheet, int column, int row, double value, const CellStyle &style);
QString captionOf(const WorkbookSheet &sheet);
// Column widths stop near this many characters, so a long designation does not push the figures away.
constexpr int widestColumnCharacters = 40;
// The characters a cell shows, capped at widestColumnCharacters: what the grid and the saved
// file fit a column's width to.
int fittedCharacters(const SheetCell &cell);
// The width of a column fitted to that many characters, in widths of the digit zero: the
// capitals of the files' font are about 1.25 digits wide, and a digit of margin; 0 (the
// default width) for an empty column.
inline double fittedColumnWidth(int characters)
{
    return characters > 0 ? characters * 1.25 + 1 : 0;
}
// Per column, its widest cell's fittedCharacters (0 for an empty column).
std::vector<int> fittedColumnCharacters(const WorkbookSheet &sheet);
// A1-style name of a cell, for messages.
QString cellName(int column, int row);
// Raises Error for a book without sheets, or one whose captions are not sheet names that
// spreadsheet files carry: 1 to 31 characters, none of : \ / ? * [ ], no quote at either
// end, no two alike regardless of case. The message names the file format (".xls").
void checkSheetsSavable(const Workbook &book, const QString &formatName);
// The message for a cell text longer than the file format holds.
QString tooLongTextMessage(const WorkbookSheet &sheet, int column, int row, int maxLength, const QString &formatName);
// Replaces the book's sheets by those of an .xls file (XlsReader). A missing file raises
// "Invalid file <path> name"; a file that is not a readable workbook raises a clear Error
// and leaves the book as it was.
void loadWorkbook(Workbook &book, const QString &path);
// Saves the book as an .xlsx file (XlsxWriter) when the path ends in .xlsx, in any letter
// case, and as an .xls file (XlsWriter) otherwise, replacing an existing file only once the
// new one is complete; raises Error when the book cannot be saved.
void saveWorkbook(const Workbook &book, const QString &path);

} // namespace zolen
