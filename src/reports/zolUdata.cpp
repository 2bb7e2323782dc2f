/*
 * Feeds file lines to the report tables and keeps what they gather. A table turns a row key into a
 * number through TkeyIds and a day into a slot through TdaySums, then adds its figures under that
 * pair. For output it looks the same numbers up again and writes through TsheetCells. Key numbers
 * index the rows of the sums, so a table has to clear both together.
 */
#include "zolUdata.h"
#include "app/zolUglobal.h"
#include "localisation/utiULocaTraduc.h"

void Tdata::Clear()
{
    Designations.Clear();
}

void Tdata::ReadFile(TaFile &file)
{
    // ParseLine takes the day from here, so it must be set before the first line.
    CurrentDay = file.Day;
    const int count = file.LineCount();
    for (int index = FirstDataLine() - 1; index < count; ++index) {
        const QString &line = file.Line(index);
        try {
            // The two special errors derive from EZolError, so their handlers must come before the
            // general one. Both keep the figures already added from earlier lines.
            ParseLine(line, file);
        } catch (const ErreurColonnes &error) {
            LogLine(Translate(" - Non lu") + ":" + file.FileName + ":" + line + ":"
                    + error.message());
            return;
        } catch (const ErreurCestFini &) {
            return;
        } catch (const EZolError &error) {
            throw EZolError(file.FileName + ":L" + QString::number(index) + ":" + line + ":"
                            + error.message());
        } catch (const std::exception &error) {
            throw EZolError(file.FileName + ":L" + QString::number(index) + ":" + line + ":"
                            + QString::fromLocal8Bit(error.what()));
        }
    }
}

int TkeyIds::IdOf(QStringView key)
{
    if (previous >= 0) {
        // If B followed A last time, B is compared directly after A and the hash lookup is
        // skipped. The pointers stay valid because unordered_map does not move its entries when it
        // grows.
        const Entry *hint = following[previous];
        if (hint && hint->first == key)
            return previous = hint->second;
    }
    auto known = byText.find(key);
    if (known == byText.end()) {
        // A new spelling may still be a known key: with abc stored as 0, ABC is found by collation
        // and also enters byText as 0.
        int id = Find(key);
        if (id < 0) {
            id = int(stored.size());
            stored.emplace_back();
            following.push_back(nullptr);
            byCollation.StoreSS(key.toString(), QString::number(id));
        }
        known = byText.emplace(key.toString(), id).first;
    }
    if (previous >= 0)
        following[previous] = &*known;
    return previous = known->second;
}

int TkeyIds::Find(QStringView key)
{
    const auto known = byText.find(key);
    if (known != byText.end())
        return known->second;
    bool ok;
    const int id = byCollation.GetSS(key.toString(), QString()).toInt(&ok);
    return ok ? id : -1;
}

int TkeyIds::IdAt(int index) const
{
    bool ok;
    const int id = byCollation.GetStoredString(index, QString()).toInt(&ok);
    return ok ? id : -1;
}

void TkeyIds::Clear()
{
    byCollation.Clear();
    byText.clear();
    stored.clear();
    following.clear();
    previous = -1;
}

int TkeyIds::Store(TutiDbaseList &list, QStringView key, QStringView text)
{
    // Taken before IdOf, which lengthens stored for a new key; an id equal to the old size
    // therefore means the key is new. Such a key is stored even when its text is empty, otherwise
    // list would lack an entry and IdAt would no longer match its order.
    const size_t known = stored.size();
    const int id = IdOf(key);
    if (size_t(id) == known || stored[id] != text) {
        stored[id] = text.toString();
        list.StoreSS(key.toString(), stored[id]);
    }
    return id;
}

int TdaySums::FindDay(int day) const
{
    for (size_t i = 0; i < dayNumbers.size(); ++i)
        if (dayNumbers[i] == day)
            return int(i);
    return -1;
}

int TdaySums::DaySlot(int day)
{
    const int found = FindDay(day);
    if (found >= 0)
        return found;
    dayNumbers.push_back(day);
    return int(dayNumbers.size()) - 1;
}

void TdaySums::Add(int slot, int id, int measure, double value)
{
    if (size_t(id) >= sums.size())
        sums.resize(size_t(id) + 1);
    std::vector<double> &row = sums[id];
    // Slot 2, measure 1 of 2 measures lands at 2 * 2 + 1 = 5, and the row grows to 6 values. Rows
    // grow only as needed, so their lengths differ between keys.
    const size_t at = size_t(slot) * measureCount + measure;
    if (at >= row.size()) {
        if (row.empty())
            row.reserve(32 * size_t(measureCount));  // a month's days
        row.resize((size_t(slot) + 1) * measureCount, 0.0);
    }
    row[at] += value;
}

double TdaySums::Value(int day, int id, int measure) const
{
    return ValueAt(FindDay(day), id, measure);
}

std::vector<int> TdaySums::SlotsOfDays(int first, int last) const
{
    std::vector<int> columnSlots;
    for (int day = first; day <= last; ++day)
        columnSlots.push_back(FindDay(day));
    return columnSlots;
}

double TdaySums::ValueAt(int slot, int id, int measure) const
{
    // The -1 of an unknown day or key is accepted here and counts as 0, so callers need not test
    // for it.
    if (slot < 0 || id < 0 || size_t(id) >= sums.size() || measure < 0 || measure >= measureCount)
        return 0;
    const std::vector<double> &row = sums[id];
    const size_t at = size_t(slot) * measureCount + measure;
    return at < row.size() ? row[at] : 0;
}

void TdaySums::WidenFirstDay(int &day) const
{
    // Only ever lowers day, and leaves it alone when there are no slots. One variable can thus be
    // passed through several tables in turn.
    for (int number : dayNumbers)
        if (number < day)
            day = number;
}

void TdaySums::WidenLastDay(int &day) const
{
    for (int number : dayNumbers)
        if (number > day)
            day = number;
}

void TdaySums::Clear()
{
    dayNumbers.clear();
    sums.clear();
}

void TdataByDay::Clear()
{
    Tdata::Clear();
    Days.Clear();
}

TsheetCells::TsheetCells(Workbook &book, const QString &caption, int columns, int rows)
    : book(book), sheet(BookAddSheet(book, caption))
{
    SheetClearAll(sheet);
    BookBeginUpdate(book);
    HistoryLock(book);
    ReserveCells(sheet, columns, rows);
    // Read from the cleared sheet before anything is written, so it carries the default settings
    // that Put reuses for each cell.
    record = CellRecordAt(sheet, 0, 0);
}

TsheetCells::~TsheetCells()
{
    // Released in the reverse order of the constructor.
    HistoryUnlock(book);
    BookEndUpdate(book);
}

bool TsheetCells::ShowZero()
{
    return optShowZero;
}

void TsheetCells::Put(int column, int row, const QString &text)
{
    record.text = text;
    SetCellRecord(sheet, column, row, record);
}

void TsheetCells::PutDays(int row, int first, int last)
{
    for (int day = first; day <= last; ++day)
        Put(day - first + 3, row, DateToShortText(day));
}

void TsheetCells::PutCaption()
{
    Put(0, 0, SheetCaption(sheet));
}
