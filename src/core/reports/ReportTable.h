#pragma once
// The abstract report table fed by the data lines of report files, and the
// day-by-day sums that the concrete tables keep.
#include "text/KeyedList.h"
#include "ReportFile.h"
#include "xls/Workbook.h"
#include <QHash>
#include <unordered_map>
#include <QString>
#include <vector>

namespace zolen {

// A report table: gathers one report kind over the files of a month.
class ReportTable {
public:
    KeyedList rowLabels;  // row key -> text shown beside it, in row order
    int currentDay = 0;

    ReportTable() = default;
    virtual ~ReportTable() = default;
    ReportTable(const ReportTable &) = delete;
    ReportTable &operator=(const ReportTable &) = delete;

    // Feeds the data lines of a loaded file to parseLine. A field-count error
    // is logged and ends the file, an end marker ends it silently, any other
    // error is raised again naming the file, the line index and the line.
    void readFile(ReportFile &file);

    virtual void parseLine(const QString &line, ReportFile &file) = 0;
    virtual void clear();
    virtual void widenFirstDay(int &day) const = 0;
    virtual void widenLastDay(int &day) const = 0;
    virtual void writeSheet(Workbook &book, const QString &caption, int first, int last) = 0;
};

// Row keys of a table. Each key gets a stable number as the keyed list matches
// keys (abc and ABC are one key); repeated texts are found by hashing, without
// collation and without copying the text.
class RowKeys {
public:
    int idOf(QStringView key);           // creates the number of a new key
    int find(QStringView key);           // -1 when absent
    // The number of the key at an index of a list that Store fills: both lists
    // hold the same keys in the same order.
    int idAt(int index) const;
    // idOf, and list[key] := text, skipping the store when the list holds that text already.
    int storeLabel(KeyedList &list, QStringView key, QStringView text);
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
    KeyedList byCollation;           // key -> number, as text
    std::unordered_map<QString, int, TextHash, TextEqual> byText;
    std::vector<QString> stored;         // text last stored, per key number
    // Files of a report list their keys in the same order every day: the entry that
    // followed a key last time is tried first.
    using Entry = std::pair<const QString, int>;
    std::vector<const Entry *> following;  // per key number
    int previous = -1;
};

// The growable array of day slots of a table, in order of first appearance,
// with a sum per row key number, day slot and measure. The sums of a key lie
// together: a sheet reads them row by row.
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
    double sumInSlot(int slot, int id, int measure) const;
    void widenFirstDay(int &day) const;
    void widenLastDay(int &day) const;
    void clear();

private:
    int measureCount;
    std::vector<int> dayNumbers;             // per slot
    std::vector<std::vector<double>> sums;   // per key number: per slot, per measure
};

// A report table whose sums are kept per day: the first and last day of its data
// come from its day slots.
class DayTable : public ReportTable {
public:
    explicit DayTable(int measures) : days(measures) {}

    int findDay(int day) const { return days.findDay(day); }
    int daySlot(int day) { return days.daySlot(day); }

    void clear() override;
    void widenFirstDay(int &day) const override { days.widenFirstDay(day); }
    void widenLastDay(int &day) const override { days.widenLastDay(day); }

protected:
    DaySums days;
};

// The cells of one report sheet being written: a new last sheet, cleared, with
// the book's batch update and history lock held until destruction; every cell
// is a copy of the sheet's default record with its text replaced.
class SheetWriter {
public:
    SheetWriter(Workbook &book, const QString &caption, int columns, int rows);
    ~SheetWriter();
    SheetWriter(const SheetWriter &) = delete;
    SheetWriter &operator=(const SheetWriter &) = delete;

    void put(int column, int row, const QString &text);
    // The day titles DD-MM-YY from column 3 on, one per day from first to last.
    void putDays(int row, int first, int last);
    // Day cells from column 3 (empty for 0 unless options.showZeros) and the total
    // in column 2, always; value(day) gives the figure of a day.
    template <typename FigureOf> void putFigures(int row, int first, int last, FigureOf value)
    {
        double total = 0;
        for (int day = first; day <= last; ++day) {
            const double v = value(day);
            total += v;
            if (v != 0 || zerosShown())
                put(day - first + 3, row, generalFloatText(v));
        }
        put(2, row, generalFloatText(total));
    }
    // The caption into the first cell, last of all.
    void putCaption();
    // The rows down to the first block's day captions and the ID and designation columns
    // stay in view while scrolling.
    void freezeHeader(int dayCaptionRow);

private:
    static bool zerosShown();
    Workbook &book;
    WorkbookSheet &sheet;
    CellRecord record;
};

} // namespace zolen
