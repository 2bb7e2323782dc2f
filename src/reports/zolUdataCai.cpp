/*
 * Sums count and amount for each pair of cashier and item, per day. ParseLine records the cashier,
 * the item and their joined key separately, while the figures hang on the number of the pair
 * alone. WriteSheet then crosses the full cashier list with the full item list and looks each pair
 * up.
 */
#include "zolUdataCai.h"
#include "app/zolUglobal.h"
#include "localisation/utiULocaTraduc.h"

double TdataCai::Quantity(int day, const QString &pairKey)
{
    return Days.Value(day, PairIds.Find(pairKey), QuantityOf);
}

double TdataCai::Amount(int day, const QString &pairKey)
{
    return Days.Value(day, PairIds.Find(pairKey), AmountOf);
}

void TdataCai::ParseLine(const QString &line, TaFile &)
{
    const int slot = Days.DaySlot(CurrentDay);
    // Other models add no figures, but their day already has its slot.
    if (CurrentModel < 4 || CurrentModel > 7)
        return;
    QStringView fields[5];
    CsvFieldViews(line, fields, 5);
    const double count = AmountTextToFloat(fields[3]);
    const double amount = AmountTextToFloat(fields[4]);
    if (count + amount == 0 && !optAllLines)
        return;
    const QStringView cashier = fields[1];
    const QStringView item = fields[2];
    CashierIds.Store(Designations, cashier, cashier);
    ItemIds.Store(Items, item, item);
    // The same joining order is used in WriteSheet and expected by Quantity and Amount; changing
    // it in one place would make the lookups miss.
    const int pair = PairIds.IdOf(QString(cashier.toString()).append(item));
    Days.Add(slot, pair, QuantityOf, count);
    Days.Add(slot, pair, AmountOf, amount);
}

void TdataCai::Clear()
{
    TdataByDay::Clear();
    Items.Clear();
    CashierIds.Clear();
    ItemIds.Clear();
    PairIds.Clear();
}

void TdataCai::WriteSheet(Workbook &book, const QString &caption, int first, int last)
{
    const int dayCount = last - first + 1;
    const int cashiers = Designations.Count();
    const int items = Items.Count();
    // ParseLine fills both lists together, so testing the cashiers is enough.
    if (dayCount < 1 || cashiers == 0)
        return;
    TsheetCells cells(book, caption, dayCount + 4, 2 * cashiers + 8);
    const std::vector<int> columnSlots = Days.SlotsOfDays(first, last);
    const struct {
        int header;
        QString title;
        Measure measure;
    } blocks[] = {{3, u"Euro"_qs, AmountOf},
                  {cashiers * items + 6, Translate("Quantité/No"), QuantityOf}};
    for (const auto &block : blocks) {
        const int h = block.header;
        cells.Put(0, h - 1, block.title);
        cells.Put(0, h, Translate("CAISSIER"));
        cells.Put(1, h, Translate("DESIGNATION"));
        cells.Put(2, h, Translate("TOTAL"));
        cells.PutDays(h, first, last);
        for (int i = 0; i < cashiers; ++i) {
            const QString cashier = Designations.GetStoredKey(i, QString());
            for (int j = 0; j < items; ++j) {
                const QString item = Items.GetStoredKey(j, QString());
                // With 2 cashiers and 3 items, the last pair of the first block is in row 3 + 1 +
                // 1 * 3 + 2 = 9. The second header is then at 2 * 3 + 6 = 12.
                const int row = h + 1 + i * items + j;
                // A pair that never occurred gives -1; its row is still written, with a total of
                // 0.
                const int pair = PairIds.Find(cashier + item);
                cells.Put(0, row, cashier);
                cells.Put(1, row, item);
                cells.PutFigures(row, first, last,
                                 [&](int day) { return Days.ValueAt(columnSlots[day - first], pair, block.measure); });
            }
        }
    }
    cells.PutCaption();
}
