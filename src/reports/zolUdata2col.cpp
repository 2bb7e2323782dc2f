/*
 * Keeps the count and amount of each item per day and writes them as two blocks on one sheet.
 * ParseLine picks the fields by CurrentModel, turns the key into a number and adds both figures to
 * the slot of the current day. WriteSheet walks Designations in its order and gets the matching
 * number of each row from Ids.
 */
#include "zolUdata2col.h"
#include "app/zolUglobal.h"
#include "localisation/utiULocaTraduc.h"

namespace {

// Text registers close the data of a two-column report with "S", "F", "f" or "s" in quotes.
bool IsEndMarker(const QString &line)
{
    if (line.size() < 3 || line[0] != u'"' || line[2] != u'"')
        return false;
    const QChar c = line[1];
    return c == u'S' || c == u'F' || c == u'f' || c == u's';
}

} // namespace

double Tdata2col::Quantity(int day, const QString &key)
{
    return Days.Value(day, Ids.Find(key), QuantityOf);
}

double Tdata2col::Amount(int day, const QString &key)
{
    return Days.Value(day, Ids.Find(key), AmountOf);
}

void Tdata2col::ParseLine(const QString &line, TaFile &file)
{
    // Taken before any line is rejected, so a day whose lines are all skipped still counts in the
    // first and last day of the table.
    const int slot = Days.DaySlot(CurrentDay);
    // Fields of key, designation, count and amount, from 1.
    int key = 1, designation = 2, count = 3, amount = 4;
    switch (CurrentModel) {
    case 4: case 6:
        break;
    case 5: case 7:
        // These models have no separate key field: key stays 1, so the designation serves as the
        // key too.
        designation = 1, count = 2, amount = 3;
        break;
    default:
        if (IsEndMarker(line))
            throw ErreurCestFini(QString());
        if (CountFields(line, ",") != file.ColumnCount)
            throw ErreurColonnes(
                Format(Translate("Nb. colonnes <> %d (CF XZ ?)"), {file.ColumnCount}));
        break;
    }
    QStringView fields[4];
    CsvFieldViews(line, fields, 4);
    const double quantity = AmountTextToFloat(fields[count - 1]);
    const double sum = AmountTextToFloat(fields[amount - 1]);
    if (quantity + sum == 0 && !optAllLines)
        return;
    // Reached only by lines that are kept, so a skipped line creates no row.
    const int id = Ids.Store(Designations, fields[key - 1], fields[designation - 1]);
    Days.Add(slot, id, QuantityOf, quantity);
    Days.Add(slot, id, AmountOf, sum);
}

void Tdata2col::Clear()
{
    TdataByDay::Clear();
    // Ids must go along with the list: it remembers the texts it stored and would otherwise skip
    // storing them again, leaving Designations empty.
    Ids.Clear();
}

void Tdata2col::WriteSheet(Workbook &book, const QString &caption, int first, int last)
{
    const int dayCount = last - first + 1;
    const int n = Designations.Count();
    // Tested before the sheet is created, so an empty table adds none.
    if (dayCount < 1 || n == 0)
        return;
    const bool idColumn = CurrentModel != 5 && CurrentModel != 7;
    TsheetCells cells(book, caption, dayCount + 4, 2 * n + 8);
    const std::vector<int> columnSlots = Days.SlotsOfDays(first, last);
    // With 3 items the first block has its title in row 2, its header in row 3 and items in rows 4
    // to 6. The second header is at 3 + 6 = 9, its title at 8, which leaves row 7 blank.
    const struct {
        int header;
        QString title;
        Measure measure;
    } blocks[] = {{3, u"Euro"_qs, AmountOf}, {n + 6, Translate("Quantité/No"), QuantityOf}};
    for (const auto &block : blocks) {
        const int h = block.header;
        cells.Put(0, h - 1, block.title);
        if (idColumn)
            cells.Put(0, h, u"ID"_qs);
        cells.Put(1, h, Translate("DESIGNATION"));
        cells.Put(2, h, Translate("TOTAL"));
        cells.PutDays(h, first, last);
        for (int i = 0; i < n; ++i) {
            const QString key = Designations.GetStoredKey(i, QString());
            const int row = h + 1 + i;
            const int id = Ids.IdAt(i);
            if (idColumn)
                cells.Put(0, row, key);
            cells.Put(1, row, Designations.GetStoredString(i, QString()));
            cells.PutFigures(row, first, last,
                             [&](int day) { return Days.ValueAt(columnSlots[day - first], id, block.measure); });
        }
    }
    cells.PutCaption();
}
