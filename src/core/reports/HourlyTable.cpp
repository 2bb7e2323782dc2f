/*
 * Keeps four measures per time slot and day and writes them as four blocks, one below the other.
 * One numbering of the measures, 0 to 3, ties the code together: splitLine stores the figures in
 * that order, addLine files them under it, hourValue reaches it as kind - 1, and writeSheet uses
 * the block number as the measure. A change of order has to be made in all of them.
 */
#include "HourlyTable.h"

#include "program/RegisterModels.h"
#include "program/RunSettings.h"
#include "text/Translate.h"

namespace zolen {

double HourlyTable::hourValue(int kind, int day, const QString &key)
{
    if (kind < 1 || kind > 4)
        return 0;
    return days.sumOnDay(day, rowKeys.find(key), kind - 1);
}

bool HourlyTable::splitLine(QStringView line, const ReportFile &file, bool, LineReading reading,
                            LineFigures &figures) const
{
    // Fields of net count, net amount, gross count, gross amount.
    int fields[4] = {2, 3, 4, 5};
    // Model 4 has its figures two fields further right. For the other models a line starting with
    // "S" in quotes is passed over without error, and reading is not ended by it.
    if (file.model == 4) {
        fields[0] = 4, fields[1] = 5, fields[2] = 6, fields[3] = 7;
    } else if (line.startsWith(u"\"S\"")) {
        figures.counted = false;
        return true;
    }
    QStringView f[7];
    splitCsvFields(line, file.model, f, 7);
    // Kept in the order of the sheet's blocks: net amount, net count, gross amount, gross count.
    double *measures = figures.figures;
    // The file gives each count before its amount and the sheet wants the reverse: fields 3,
    // 12.50, 4, 15.00 become the measures 12.50, 3, 15.00, 4.
    if (!readFigure(f[fields[0] - 1], reading, measures[1]) || !readFigure(f[fields[1] - 1], reading, measures[0])
        || !readFigure(f[fields[2] - 1], reading, measures[3]) || !readFigure(f[fields[3] - 1], reading, measures[2]))
        return false;
    figures.key = figures.label = f[0];
    // Time slots with zero figures count too, whatever the option for all lines says.
    figures.counted = true;
    return true;
}

void HourlyTable::addLine(const LineFigures &figures, int position)
{
    const int id = rowKeys.storeLabel(figures.key, figures.key, position);
    for (int measure = 0; measure < 4; ++measure)
        days.add(currentSlot, id, measure, figures.figures[measure]);
}

void HourlyTable::clear()
{
    DayTable::clear();
    rowKeys.clear();
}

void HourlyTable::writeSheet(Workbook &book, const QString &caption, int first, int last,
                            const RunSettings &settings)
{
    const int dayCount = last - first + 1;
    const int n = rowLabels.count();
    if (dayCount < 1 || n == 0)
        return;
    SheetWriter cells(book, caption, dayCount + 4, 4 * n + 16, settings.options.showZeros);
    const std::vector<int> columnSlots = days.slotsOfDays(first, last);
    const QString titles[4] = {translate("Euro Net"), translate("Qté Net"),
                               translate("Euro brut"), translate("Qté brut")};
    const NumberFormat formats[4] = {amountFormat(), {}, amountFormat(), {}};
    for (int block = 0; block < 4; ++block) {
        // For 24 time slots the headers fall in rows 3, 30, 57 and 84. The last row used is 4 * n
        // + 12, here 108, which the 4 * n + 16 given above covers.
        const int h = (n + 3) * block + 3;
        cells.put(0, h - 1, titles[block]);
        cells.put(0, h, u"ID"_qs);
        cells.put(1, h, translate("HEURE"));
        cells.put(2, h, translate("TOTAL"));
        cells.putDays(h, first, last);
        for (int i = 0; i < n; ++i) {
            const QString key = rowLabels.keyAt(i, QString());
            const int row = h + 1 + i;
            // Turns the row's place in rowLabels into the id under which addLine filed the
            // figures.
            const int id = rowKeys.idAt(i);
            cells.putId(0, row, key);
            cells.putId(1, row, rowLabels.valueAt(i, QString()));  // the time slot again
            cells.putFigures(row, first, last, formats[block],
                             [&](int day) { return days.sumInSlot(columnSlots[day - first], id, block); });
        }
    }
    cells.freezeHeader(3); // the first block's day captions
    cells.printOnPages(first, last);
    cells.putCaption();
}

} // namespace zolen
