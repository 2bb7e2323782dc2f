#pragma once
// The abstract report table fed by the data lines of report files, and the
// day-by-day sums that the concrete tables keep.
#include "common/utiUDbaseList.h"
#include "reports/zolUafile.h"
#include "reports/zolUworkbook.h"
#include <QHash>
#include <unordered_map>
#include <QString>
#include <vector>

// A report table: gathers one report kind over the files of a month.
class Tdata {
public:
    TutiDbaseList Designations;  // row key -> text shown beside it, in row order
    int CurrentDay = 0;

    Tdata() = default;
    virtual ~Tdata() = default;
    Tdata(const Tdata &) = delete;
    Tdata &operator=(const Tdata &) = delete;

    // Feeds the data lines of a loaded file to ParseLine. A field-count error
    // is logged and ends the file, an end marker ends it silently, any other
    // error is raised again naming the file, the line index and the line.
    void ReadFile(TaFile &file);

    virtual void ParseLine(const QString &line, TaFile &file) = 0;
    virtual void Clear();
    virtual void WidenFirstDay(int &day) const = 0;
    virtual void WidenLastDay(int &day) const = 0;
    virtual void WriteSheet(Workbook &book, const QString &caption, int first, int last) = 0;
};

// Row keys of a table. Each key gets a stable number as the keyed list matches
// keys (abc and ABC are one key); repeated texts are found by hashing, without
// collation and without copying the text.
class TkeyIds {
public:
    int IdOf(QStringView key);           // creates the number of a new key
    int Find(QStringView key);           // -1 when absent
    // The number of the key at an index of a list that Store fills: both lists
    // hold the same keys in the same order.
    int IdAt(int index) const;
    // IdOf, and list[key] := text, skipping the store when the list holds that text already.
    int Store(TutiDbaseList &list, QStringView key, QStringView text);
    void Clear();

private:
    struct TextHash {
        using is_transparent = void;
        size_t operator()(QStringView text) const noexcept { return qHash(text); }
    };
    struct TextEqual {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const noexcept { return a == b; }
    };
    TutiDbaseList byCollation;           // key -> number, as text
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
class TdaySums {
public:
    explicit TdaySums(int measures) : measureCount(measures) {}
    int FindDay(int day) const;          // -1 when the day has no slot
    int DaySlot(int day);                // finds or appends the day's slot
    void Add(int slot, int id, int measure, double value);
    double Value(int day, int id, int measure) const;  // 0 when absent
    // The slot of every day from first to last (-1 for none), and a value by slot:
    // a sheet reads every day of every row, the day lookup is done once per sheet.
    std::vector<int> SlotsOfDays(int first, int last) const;
    double ValueAt(int slot, int id, int measure) const;
    void WidenFirstDay(int &day) const;
    void WidenLastDay(int &day) const;
    void Clear();

private:
    int measureCount;
    std::vector<int> dayNumbers;             // per slot
    std::vector<std::vector<double>> sums;   // per key number: per slot, per measure
};

// A report table whose sums are kept per day: the first and last day of its data
// come from its day slots.
class TdataByDay : public Tdata {
public:
    explicit TdataByDay(int measures) : Days(measures) {}

    int FindDay(int day) const { return Days.FindDay(day); }
    int DaySlot(int day) { return Days.DaySlot(day); }

    void Clear() override;
    void WidenFirstDay(int &day) const override { Days.WidenFirstDay(day); }
    void WidenLastDay(int &day) const override { Days.WidenLastDay(day); }

protected:
    TdaySums Days;
};

// The cells of one report sheet being written: a new last sheet, cleared, with
// the book's batch update and history lock held until destruction; every cell
// is a copy of the sheet's default record with its text replaced.
class TsheetCells {
public:
    TsheetCells(Workbook &book, const QString &caption, int columns, int rows);
    ~TsheetCells();
    TsheetCells(const TsheetCells &) = delete;
    TsheetCells &operator=(const TsheetCells &) = delete;

    void Put(int column, int row, const QString &text);
    // The day titles DD-MM-YY from column 3 on, one per day from first to last.
    void PutDays(int row, int first, int last);
    // Day cells from column 3 (empty for 0 unless optShowZero) and the total
    // in column 2, always; value(day) gives the figure of a day.
    template <typename Value> void PutFigures(int row, int first, int last, Value value)
    {
        double total = 0;
        for (int day = first; day <= last; ++day) {
            const double v = value(day);
            total += v;
            if (v != 0 || ShowZero())
                Put(day - first + 3, row, GeneralFloatText(v));
        }
        Put(2, row, GeneralFloatText(total));
    }
    // The caption into the first cell, last of all.
    void PutCaption();

private:
    static bool ShowZero();
    Workbook &book;
    WorkbookSheet &sheet;
    CellRecord record;
};
