#include "CashierTable.h"
#include "program/RegisterModels.h"
#include "program/Options.h"
#include "text/Translate.h"

namespace zolen {

double CashierTable::quantityOn(int day, const QString &pairKey)
{
    return days.sumOnDay(day, pairKeys.find(pairKey), QuantityOf);
}

double CashierTable::amountOn(int day, const QString &pairKey)
{
    return days.sumOnDay(day, pairKeys.find(pairKey), AmountOf);
}

void CashierTable::parseLine(const QString &line, ReportFile &)
{
    const int slot = days.daySlot(currentDay);
    if (currentModel < 4 || currentModel > 7)
        return;
    QStringView fields[5];
    splitCsvFields(line, fields, 5);
    const double count = amountTextToFloat(fields[3]);
    const double amount = amountTextToFloat(fields[4]);
    if (count + amount == 0 && !options.allLines)
        return;
    const QStringView cashier = fields[1];
    const QStringView item = fields[2];
    cashierKeys.storeLabel(rowLabels, cashier, cashier);
    itemKeys.storeLabel(monthItems, item, item);
    const int pair = pairKeys.idOf(QString(cashier.toString()).append(item));
    days.add(slot, pair, QuantityOf, count);
    days.add(slot, pair, AmountOf, amount);
}

void CashierTable::clear()
{
    DayTable::clear();
    monthItems.clear();
    cashierKeys.clear();
    itemKeys.clear();
    pairKeys.clear();
}

void CashierTable::writeSheet(Workbook &book, const QString &caption, int first, int last)
{
    const int dayCount = last - first + 1;
    const int cashiers = rowLabels.count();
    const int items = monthItems.count();
    if (dayCount < 1 || cashiers == 0)
        return;
    SheetWriter cells(book, caption, dayCount + 4, 2 * cashiers + 8);
    const std::vector<int> columnSlots = days.slotsOfDays(first, last);
    const struct {
        int header;
        QString title;
        Measure measure;
    } blocks[] = {{3, u"Euro"_qs, AmountOf},
                  {cashiers * items + 6, translate("Quantité/No"), QuantityOf}};
    for (const auto &block : blocks) {
        const int h = block.header;
        cells.put(0, h - 1, block.title);
        cells.put(0, h, translate("CAISSIER"));
        cells.put(1, h, translate("DESIGNATION"));
        cells.put(2, h, translate("TOTAL"));
        cells.putDays(h, first, last);
        for (int i = 0; i < cashiers; ++i) {
            const QString cashier = rowLabels.keyAt(i, QString());
            for (int j = 0; j < items; ++j) {
                const QString item = monthItems.keyAt(j, QString());
                const int row = h + 1 + i * items + j;
                const int pair = pairKeys.find(cashier + item);
                cells.put(0, row, cashier);
                cells.put(1, row, item);
                cells.putFigures(row, first, last,
                                 [&](int day) { return days.sumInSlot(columnSlots[day - first], pair, block.measure); });
            }
        }
    }
    cells.freezeHeader(blocks[0].header);
    cells.putCaption();
}

} // namespace zolen
