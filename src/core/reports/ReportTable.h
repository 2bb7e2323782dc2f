#pragma once
// The abstract report table fed by the data lines of report files, and the
// day-by-day sums that the concrete tables keep.
#include "ReportFile.h"

#include "text/KeyedList.h"
#include "xls/Workbook.h"

#include <QHash>
#include <QString>

#include <algorithm>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace zolen {

struct RunSettings;

// One data line taken apart by a table; the texts point into the line.
struct LineFigures {
    QStringView key;     // the row key; the cashier for the cashier report
    QStringView label;   // the text shown beside it; the item for the cashier report
    double figures[4] = {};  // in the order of the table's measures
    bool counted = false;    // false: the line adds nothing (filtered out or skipped)
};

// How a line is taken apart: quickly, on any thread, leaving to the full reading
// whatever is not plain; or fully, raising the errors of a bad line.
enum class LineReading { Quick, Full };

// A report table: gathers one report kind over the files of a month.
class ReportTable {
public:
    KeyedList rowLabels;  // row key -> text shown beside it, in row order
    int currentDay = 0;

    ReportTable() = default;
    virtual ~ReportTable() = default;
    ReportTable(const ReportTable &) = delete;
    ReportTable &operator=(const ReportTable &) = delete;

    // Feeds the data lines of a loaded file to parseLine; allLines keeps the lines
    // whose figures are all zero. The first data lines may come taken apart already
    // (on another thread, in the quick reading). A field-count error is logged and
    // ends the file, an end marker ends it silently, any other error is raised again
    // naming the file, the line index and the line.
    void readFile(const ReportFile &file, bool allLines, std::span<const LineFigures> split = {});
    // One data line taken apart (full reading) and added; position as for addLine.
    void parseLine(QStringView line, const ReportFile &file, bool allLines, int position);

    // Takes a data line apart without touching the table, so any thread may call it.
    // Quick: false when the line needs the full reading (an error, an end marker, a
    // number in an unusual form). Full: raises ColumnCountError, EndOfReport or the
    // Error of an unreadable number; true otherwise.
    virtual bool splitLine(QStringView line, const ReportFile &file, bool allLines, LineReading reading,
                           LineFigures &figures) const = 0;
    // Adds a split line that counts, to the day of the file being read; position is
    // the line's place among the file's data lines (a hint for finding its key).
    virtual void addLine(const LineFigures &figures, int position) = 0;
    // Called before the first data line of a file is added: currentDay is the file's day.
    virtual void startDay() {}
    virtual void clear();
    virtual void widenFirstDay(int &day) const = 0;
    virtual void widenLastDay(int &day) const = 0;
    // The table's sheet, the model and the zero figures as the settings say.
    virtual void writeSheet(Workbook &book, const QString &caption, int first, int last,
                            const RunSettings &settings) = 0;
};

// Row keys of a table. Each key gets a stable number as a keyed list matches keys
// (abc and ABC are one key): the table's list of row labels, whose entries carry
// their numbers as tags, or a list of its own. A key is first looked for where its
// line stood in the files before, then by hashing its text; collation only meets
// texts never seen.
class RowKeys {
public:
    explicit RowKeys(KeyedList *labels = nullptr) : list(labels ? labels : &ownList) {}
    RowKeys(const RowKeys &) = delete;
    RowKeys &operator=(const RowKeys &) = delete;

    // The number of a key, created for a new key. Position: the line's place among its
    // file's data lines (-1: none). The files of a report list their keys in the same
    // order every day, so the key met at that place before is tried first.
    int idOf(QStringView key, int position = -1);
    int find(QStringView key);           // -1 when absent
    // The number of the key at an index of the list.
    int idAt(int index) const { return list->tagAt(index); }
    // idOf, and list[key] := text, skipping the store when the list holds that text already.
    int storeLabel(QStringView key, QStringView text, int position = -1);
    // Forgets every key; a list of the table's own is the table's to clear.
    void clear();

private:
    struct TextHash {
        using is_transparent = void;
        size_t operator()(QStringView text) const noexcept { return qHash(text); }
    };
    struct TextEqual {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const noexcept { return a == b; }
    };
    struct Span {
        quint32 start = 0;
        quint32 length = 0;
    };
    QStringView textOf(Span span) const { return QStringView(characters.data() + span.start, span.length); }
    // The same characters: checked for every line, too often for a library call.
    static bool sameText(QStringView a, QStringView b)
    {
        return a.size() == b.size() && std::equal(a.utf16(), a.utf16() + a.size(), b.utf16());
    }
    // Copies a text into the store, over the span's old text when it fits.
    void keepText(Span &span, QStringView text);
    // idOf; a new key goes into the list with the label, when there is one.
    int findOrAdd(QStringView key, int position, const QStringView *label);

    KeyedList ownList;
    KeyedList *list;
    std::unordered_map<QString, int, TextHash, TextEqual> byText;  // every text met
    // Per key number, the text it was first met with and the label last stored, in one
    // store: the lines of a file meet numbers in order, so checking them reads memory in order.
    std::vector<char16_t> characters;
    struct KeyTexts {
        Span key;
        Span label;
        bool labelled = false;
    };
    std::vector<KeyTexts> keys;
    std::vector<int> idAtPosition;  // the key last met at each place of a file, -1 for none
};

// The growable array of day slots of a table, in order of first appearance,
// with a sum per row key number, day slot and measure. The sums of a key lie
// together: a sheet reads them row by row. A sum is kept as the figure its general
// float text gives: every addition is rounded to 15 significant digits (addRounded).
class DaySums {
public:
    explicit DaySums(int measures) : measureCount(measures) {}
    int findDay(int day) const;          // -1 when the day has no slot
    int daySlot(int day);                // finds or appends the day's slot
    void add(int slot, int id, int measure, double value);
    double sumOnDay(int day, int id, int measure) const;  // 0 when absent
    // The slot of every day from first to last (-1 for none), and a value by slot:
    // a sheet reads every day of every row, the day lookup is done once per sheet.
    std::vector<int> slotsOfDays(int first, int last) const;
    double sumInSlot(int slot, int id, int measure) const
    {
        if (slot < 0 || slot >= slotRoom || id < 0 || size_t(id / keysPerBlock) >= blocks.size()
            || !blocks[size_t(id / keysPerBlock)] || measure < 0 || measure >= measureCount)
            return 0;
        return sumAt(slot, id, measure);
    }
    void widenFirstDay(int &day) const;
    void widenLastDay(int &day) const;
    void clear();

private:
    // Sums lie in blocks of keys, each key with room for slotRoom day slots of every
    // measure: no block per key, and nothing copied as keys come.
    static constexpr int keysPerBlock = 64;
    double &sumAt(int slot, int id, int measure) const
    {
        return blocks[size_t(id / keysPerBlock)][(size_t(id % keysPerBlock) * slotRoom + slot) * measureCount + measure];
    }
    // Room for the slot: the blocks laid out again with twice the room (a month has 31 days).
    void makeRoomFor(int slot);

    int measureCount;
    int slotRoom = 32;
    std::vector<int> dayNumbers;  // per slot
    std::vector<std::unique_ptr<double[]>> blocks;
};

// A report table whose sums are kept per day: the first and last day of its data
// come from its day slots.
class DayTable : public ReportTable {
public:
    explicit DayTable(int measures) : days(measures) {}

    int findDay(int day) const { return days.findDay(day); }
    int daySlot(int day) { return days.daySlot(day); }

    // A file's day gets its slot with its first data line, whether that line counts or not.
    void startDay() override { currentSlot = days.daySlot(currentDay); }
    void clear() override;
    void widenFirstDay(int &day) const override { days.widenFirstDay(day); }
    void widenLastDay(int &day) const override { days.widenLastDay(day); }

protected:
    DaySums days;
    int currentSlot = -1;  // the slot of currentDay
};

// The figure of a data field in the given reading: false (quick) when it is not plain.
bool readFigure(QStringView field, LineReading reading, double &value);

// The cells of one report sheet being written: a new last sheet, cleared, with
// the book's batch update and history lock held until destruction; every cell
// has the style of the sheet's default record, figures are number cells.
class SheetWriter {
public:
    // showZeros: zero figures of the days are written, not left empty.
    SheetWriter(Workbook &book, const QString &caption, int columns, int rows, bool showZeros);
    ~SheetWriter();
    SheetWriter(const SheetWriter &) = delete;
    SheetWriter &operator=(const SheetWriter &) = delete;

    void put(int column, int row, const QString &text);
    void put(int column, int row, double number, const NumberFormat &format = {});
    // A row key: an ID of digits shows the zeros it was read with.
    void putId(int column, int row, const QString &key);
    // The day titles DD-MM-YY from column 3 on, one per day from first to last.
    void putDays(int row, int first, int last);
    // Day cells from column 3 (empty for 0 unless zeros are shown) and the total
    // in column 2, always, in the block's format (amounts, or the general format of
    // counts); value(day) gives the figure of a day. The total is added up
    // like the day sums, so days that cancel out give a total of 0.
    // (The total goes in before the days, so that the row's cells come in column order.)
    template <typename FigureOf>
    void putFigures(int row, int first, int last, const NumberFormat &format, FigureOf value)
    {
        figures.clear();
        double total = 0;
        for (int day = first; day <= last; ++day) {
            figures.push_back(value(day));
            if (figures.back() != 0)
                total = addRounded(total, figures.back());
        }
        put(2, row, total, format);
        for (size_t day = 0; day < figures.size(); ++day)
            if (figures[day] != 0 || showZeros)
                put(int(day) + 3, row, figures[day], format);
    }
    // The caption into the first cell, last of all.
    void putCaption();
    // The rows down to the first block's day captions and the ID and designation columns
    // stay in view while scrolling.
    void freezeHeader(int dayCaptionRow);
    // Printed on A4 landscape, one page wide, centred, the caption and the days' month at
    // the top of every page and its number at the bottom; the day captions of the frozen
    // header and the ID and designation columns repeat on every page.
    void printOnPages(int first, int last);

private:
    Workbook &book;
    WorkbookSheet &sheet;
    const bool showZeros;
    CellRecord record;
    std::vector<double> figures;  // of the row being written
};

} // namespace zolen
