/*
 * Keeps four figures per hour key and day, net and gross, each as amount and count, and writes
 * them as four blocks on one sheet. The measure numbers 0 to 3 fixed by ParseLine are also the
 * block numbers and title positions in WriteSheet, so the three must change together.
 */
#include "zolUdataHor.h"
#include "app/zolUglobal.h"
#include "localisation/utiULocaTraduc.h"

double TdataHor::HourValue(int kind, int day, const QString &key)
{
    // Kinds count from 1 and measures from 0: kind 1 is the net amount, kind 4 the gross count.
    if (kind < 1 || kind > 4)
        return 0;
    return Days.Value(day, Ids.Find(key), kind - 1);
}

void TdataHor::ParseLine(const QString &line, TaFile &)
{
    const int slot = Days.DaySlot(CurrentDay);
    // Fields of net count, net amount, gross count, gross amount.
    int fields[4] = {2, 3, 4, 5};
    if (CurrentModel == 4) {
        fields[0] = 4, fields[1] = 5, fields[2] = 6, fields[3] = 7;
    } else if (line.startsWith(u"\"S\"")) {
        // Only this line is passed over; reading goes on with the next one.
        return;
    }
    QStringView f[7];
    CsvFieldViews(line, f, 7);
    const double netCount = AmountTextToFloat(f[fields[0] - 1]);
    const double netAmount = AmountTextToFloat(f[fields[1] - 1]);
    const double grossCount = AmountTextToFloat(f[fields[2] - 1]);
    const double grossAmount = AmountTextToFloat(f[fields[3] - 1]);
    // The first field is both key and text. Lines with only zeros are kept too, so such an hour
    // still gets its row.
    const int id = Ids.Store(Designations, f[0], f[0]);
    Days.Add(slot, id, 0, netAmount);
    Days.Add(slot, id, 1, netCount);
    Days.Add(slot, id, 2, grossAmount);
    Days.Add(slot, id, 3, grossCount);
}

void TdataHor::Clear()
{
    TdataByDay::Clear();
    Ids.Clear();
}

void TdataHor::WriteSheet(Workbook &book, const QString &caption, int first, int last)
{
    const int dayCount = last - first + 1;
    const int n = Designations.Count();
    if (dayCount < 1 || n == 0)
        return;
    TsheetCells cells(book, caption, dayCount + 4, 4 * n + 16);
    const std::vector<int> columnSlots = Days.SlotsOfDays(first, last);
    const QString titles[4] = {Translate("Euro Net"), Translate("Qté Net"),
                               Translate("Euro brut"), Translate("Qté brut")};
    for (int block = 0; block < 4; ++block) {
        // A block takes n + 3 rows: title, header, n hours and a blank one. With 24 hours the
        // headers are in rows 3, 30, 57 and 84.
        const int h = (n + 3) * block + 3;
        cells.Put(0, h - 1, titles[block]);
        cells.Put(0, h, u"ID"_qs);
        cells.Put(1, h, Translate("HEURE"));
        cells.Put(2, h, Translate("TOTAL"));
        cells.PutDays(h, first, last);
        for (int i = 0; i < n; ++i) {
            const QString key = Designations.GetStoredKey(i, QString());
            const int row = h + 1 + i;
            const int id = Ids.IdAt(i);
            cells.Put(0, row, key);
            cells.Put(1, row, Designations.GetStoredString(i, QString()));
            cells.PutFigures(row, first, last,
                             [&](int day) { return Days.ValueAt(columnSlots[day - first], id, block); });
        }
    }
    cells.PutCaption();
}
