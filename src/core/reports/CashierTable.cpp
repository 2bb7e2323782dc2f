/*
 * Keeps counts and amounts per cashier, item and day, and lays them out as a sheet with a block of
 * amounts above a block of counts. splitLine takes a report line apart without changing the table;
 * addLine then files the result in the current day slot. The figures sit under the id of the
 * joined pair key, while rowLabels and monthItems hold the separate cashier and item texts, which
 * writeSheet combines again to find each pair.
 */
#include "CashierTable.h"

#include "program/RegisterModels.h"
#include "program/RunSettings.h"
#include "text/Translate.h"

#include <QVarLengthArray>

namespace zolen {

double CashierTable::quantityOn(int day, const QString &pairKey)
{
    return days.sumOnDay(day, pairKeys.find(pairKey), QuantityOf);
}

double CashierTable::amountOn(int day, const QString &pairKey)
{
    return days.sumOnDay(day, pairKeys.find(pairKey), AmountOf);
}

bool CashierTable::splitLine(QStringView line, const ReportFile &file, bool allLines, LineReading reading,
                             LineFigures &figures) const
{
    figures.counted = false;
    // Lines of other models succeed with counted false, so they give no figures and are not
    // reported as unreadable.
    if (file.model < 4 || file.model > 7)
        return true;
    QStringView fields[5];
    splitCsvFields(line, file.model, fields, 5);
    double &count = figures.figures[QuantityOf];
    double &amount = figures.figures[AmountOf];
    if (!readFigure(fields[3], reading, count) || !readFigure(fields[4], reading, amount))
        return false;
    figures.counted = count + amount != 0 || allLines;
    figures.key = fields[1];
    figures.label = fields[2];
    return true;
}

void CashierTable::addLine(const LineFigures &figures, int position)
{
    const QStringView cashier = figures.key;
    const QStringView item = figures.label;
    cashierKeys.storeLabel(cashier, cashier, position);
    itemKeys.storeLabel(item, item, position);
    // The pair key is the two texts joined, made in room on the stack.
    QVarLengthArray<char16_t, 64> pair;
    // The cashier goes first because writeSheet looks pairs up as cashier + item; the two places
    // must keep the same order.
    pair.append(cashier.utf16(), cashier.size());
    pair.append(item.utf16(), item.size());
    const int id = pairKeys.idOf(QStringView(pair.constData(), pair.size()), position);
    days.add(currentSlot, id, QuantityOf, figures.figures[QuantityOf]);
    days.add(currentSlot, id, AmountOf, figures.figures[AmountOf]);
}

void CashierTable::clear()
{
    // The labels and the key objects that fill them are emptied together, so that no id of an
    // earlier month outlives its label.
    DayTable::clear();
    monthItems.clear();
    cashierKeys.clear();
    itemKeys.clear();
    pairKeys.clear();
}

void CashierTable::writeSheet(Workbook &book, const QString &caption, int first, int last,
                             const RunSettings &settings)
{
    const int dayCount = last - first + 1;
    const int cashiers = rowLabels.count();
    const int items = monthItems.count();
    if (dayCount < 1 || cashiers == 0)
        return;
    SheetWriter cells(book, caption, dayCount + 4, 2 * cashiers + 8, settings.options.showZeros);
    const std::vector<int> columnSlots = days.slotsOfDays(first, last);
    // With 2 cashiers and 3 items the amounts have their header in row 3 and pairs in rows 4 to 9;
    // the counts then have their title in row 11, header in row 12 and pairs in rows 13 to 18.
    const struct {
        int header;
        QString title;
        Measure measure;
        NumberFormat format;
    } blocks[] = {{3, u"Euro"_qs, AmountOf, amountFormat()},
                  {cashiers * items + 6, translate("Quantité/No"), QuantityOf, {}}};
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
                // Every cashier is combined with every item of the month, so this also asks for
                // pairs that no line ever held.
                const int pair = pairKeys.find(cashier + item);
                cells.putId(0, row, cashier);
                cells.putId(1, row, item);
                cells.putFigures(row, first, last, block.format,
                                 [&](int day) { return days.sumInSlot(columnSlots[day - first], pair, block.measure); });
            }
        }
    }
    cells.freezeHeader(blocks[0].header);
    cells.printOnPages(first, last);
    cells.putCaption();
}

} // namespace zolen
