#pragma once
// The spreadsheet book: sheets of sparse cells, each cell a text and a style.
// The report tables fill it, the workbook page shows it, the .xls writer saves it
// and the .xls reader fills it from a register's workbook.
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

namespace zolen {

class Workbook;

// How a cell looks; the default style is the sheet's default.
struct CellStyle {
    bool bold = false;
    // The cell's number format is "text": its text is saved as text even when it reads as a number.
    bool textFormat = false;
    bool operator==(const CellStyle &) const = default;
};

struct CellRecord {
    QString text;
    CellStyle style;
};

// A stored cell; its text lies in the sheet's text store (WorkbookSheet::text). A month's
// sheets hold millions of cells, so a cell costs 16 bytes plus its characters.
struct SheetCell {
    int column;
    quint32 textStart;
    quint32 textLength;
    CellStyle style;
};

// The cells of one row, by ascending column.
using SheetRow = std::vector<SheetCell>;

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
    const SheetRow &row(int index) const;
    // The text of a cell of this sheet, valid until the sheet next changes.
    QStringView text(const SheetCell &cell) const;
    qsizetype cellCount() const { return cells; }
    // The leading rows and columns that stay in view while scrolling, in the window's grid and
    // in the saved file alike; 0 for none.
    int frozenRows() const { return frozenRowCount; }
    int frozenColumns() const { return frozenColumnCount; }
    void freeze(int columns, int rows);

    const SheetCell *find(int column, int row) const;
    void set(int column, int row, const CellRecord &record);
    void clear();
    void reserve(int columns, int rows);

private:
    friend class Workbook;
    Workbook *owner;
    QString sheetCaption;
    std::vector<SheetRow> rows;
    // Every cell text one after the other; an overwritten text is left unused until clear().
    std::vector<char16_t> texts;
    int columns = 0;
    int reservedColumns = 0;
    qsizetype cells = 0;
    int frozenRowCount = 0;
    int frozenColumnCount = 0;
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
    void noteChange();

signals:
    void changed();

private:
    std::vector<std::unique_ptr<WorkbookSheet>> sheets;
    int updateDepth = 0;
    bool pendingChange = false;
};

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
// The cell's text and style; an empty cell gives the default record (empty text, default style).
CellRecord cellRecordAt(const WorkbookSheet &sheet, int column, int row);
// Raises Error for a negative position or one beyond the sheet's maximum.
void setCellRecord(WorkbookSheet &sheet, int column, int row, const CellRecord &record);
QString captionOf(const WorkbookSheet &sheet);
// Column widths stop near this many characters, so a long designation does not push the figures away.
constexpr int widestColumnCharacters = 40;
// Per column, the characters of its longest text capped at widestColumnCharacters (0 for an
// empty column): what the grid and the saved file fit its width to.
std::vector<int> fittedColumnCharacters(const WorkbookSheet &sheet);
// Replaces the book's sheets by those of an .xls file (XlsReader). A missing file raises
// "Invalid file <path> name"; a file that is not a readable workbook raises a clear Error
// and leaves the book as it was.
void loadWorkbook(Workbook &book, const QString &path);
// Saves the book as an .xls file (XlsWriter), replacing an existing file only once the new
// one is complete; raises Error when the book cannot be saved.
void saveWorkbook(const Workbook &book, const QString &path);

} // namespace zolen
