#include "HourlyTable.h"
#include "program/RegisterModels.h"
#include "text/Translate.h"

namespace zolen {

double HourlyTable::hourValue(int kind, int day, const QString &key)
{
    if (kind < 1 || kind > 4)
        return 0;
    return days.sumOnDay(day, rowKeys.find(key), kind - 1);
}

void HourlyTable::parseLine(const QString &line, ReportFile &)
{
    const int slot = days.daySlot(currentDay);
    // Fields of net count, net amount, gross count, gross amount.
    int fields[4] = {2, 3, 4, 5};
    if (currentModel == 4) {
        fields[0] = 4, fields[1] = 5, fields[2] = 6, fields[3] = 7;
    } else if (line.startsWith(u"\"S\"")) {
        return;
    }
    QStringView f[7];
    splitCsvFields(line, f, 7);
    const double netCount = amountTextToFloat(f[fields[0] - 1]);
    const double netAmount = amountTextToFloat(f[fields[1] - 1]);
    const double grossCount = amountTextToFloat(f[fields[2] - 1]);
    const double grossAmount = amountTextToFloat(f[fields[3] - 1]);
    const int id = rowKeys.storeLabel(rowLabels, f[0], f[0]);
    days.add(slot, id, 0, netAmount);
    days.add(slot, id, 1, netCount);
    days.add(slot, id, 2, grossAmount);
    days.add(slot, id, 3, grossCount);
}

void HourlyTable::clear()
{
    DayTable::clear();
    rowKeys.clear();
}

void HourlyTable::writeSheet(Workbook &book, const QString &caption, int first, int last)
{
    const int dayCount = last - first + 1;
    const int n = rowLabels.count();
    if (dayCount < 1 || n == 0)
        return;
    SheetWriter cells(book, caption, dayCount + 4, 4 * n + 16);
    const std::vector<int> columnSlots = days.slotsOfDays(first, last);
    const QString titles[4] = {translate("Euro Net"), translate("Qté Net"),
                               translate("Euro brut"), translate("Qté brut")};
    for (int block = 0; block < 4; ++block) {
        const int h = (n + 3) * block + 3;
        cells.put(0, h - 1, titles[block]);
        cells.put(0, h, u"ID"_qs);
        cells.put(1, h, translate("HEURE"));
        cells.put(2, h, translate("TOTAL"));
        cells.putDays(h, first, last);
        for (int i = 0; i < n; ++i) {
            const QString key = rowLabels.keyAt(i, QString());
            const int row = h + 1 + i;
            const int id = rowKeys.idAt(i);
            cells.put(0, row, key);
            cells.put(1, row, rowLabels.valueAt(i, QString()));
            cells.putFigures(row, first, last,
                             [&](int day) { return days.sumInSlot(columnSlots[day - first], id, block); });
        }
    }
    cells.freezeHeader(3); // the first block's day captions
    cells.putCaption();
}

} // namespace zolen
