/*
 * Keeps a count and an amount per item and day for the reports that share this simple layout, and
 * writes them as a block of amounts above a block of counts. splitLine finds the fields by
 * register model and only fills the figures it is handed; addLine stores them under the item's id
 * in the current day slot. quantityOn, amountOn and writeSheet read the same slots back.
 */
#include "ItemDayTable.h"

#include "program/RegisterModels.h"
#include "program/RunSettings.h"
#include "text/Translate.h"

namespace zolen {

namespace {

// Text registers close the data of a two-column report with "S", "F", "f" or "s" in quotes.
bool isEndMarker(QStringView line)
{
    // Only the first three characters are tested, so further fields after the marker do not
    // matter.
    if (line.size() < 3 || line[0] != u'"' || line[2] != u'"')
        return false;
    const QChar c = line[1];
    return c == u'S' || c == u'F' || c == u'f' || c == u's';
}

} // namespace

double ItemDayTable::quantityOn(int day, const QString &key)
{
    return days.sumOnDay(day, rowKeys.find(key), QuantityOf);
}

double ItemDayTable::amountOn(int day, const QString &key)
{
    return days.sumOnDay(day, rowKeys.find(key), AmountOf);
}

bool ItemDayTable::splitLine(QStringView line, const ReportFile &file, bool allLines, LineReading reading,
                             LineFigures &figures) const
{
    // Fields of key, designation, count and amount, from 1.
    int key = 1, designation = 2, count = 3, amount = 4;
    switch (file.model) {
    case 4: case 6:
        break;
    case 5: case 7:
        // These models write no separate key: the first field serves as key and designation alike,
        // and the figures move one field left.
        designation = 1, count = 2, amount = 3;
        break;
    default:
        // The marker is tested before the number of fields, since a closing line with fewer fields
        // would otherwise be raised as a column error. The Quick reading throws neither exception
        // and answers false in both cases.
        if (isEndMarker(line)) {
            if (reading == LineReading::Quick)
                return false;
            throw EndOfReport(QString());
        }
        // fieldCount is set by the header reading of text registers, which is why only this branch
        // compares it.
        if (countFields(line, u",") != file.fieldCount) {
            if (reading == LineReading::Quick)
                return false;
            throw ColumnCountError(
                fillFormat(translate("Nb. colonnes <> %d (CF XZ ?)"), {file.fieldCount}));
        }
        break;
    }
    QStringView fields[4];
    splitCsvFields(line, file.model, fields, 4);
    double &quantity = figures.figures[QuantityOf];
    double &sum = figures.figures[AmountOf];
    if (!readFigure(fields[count - 1], reading, quantity) || !readFigure(fields[amount - 1], reading, sum))
        return false;
    // A line with both figures at 0 is left out unless all lines are wanted.
    figures.counted = quantity + sum != 0 || allLines;
    figures.key = fields[key - 1];
    figures.label = fields[designation - 1];
    return true;
}

void ItemDayTable::addLine(const LineFigures &figures, int position)
{
    const int id = rowKeys.storeLabel(figures.key, figures.label, position);
    days.add(currentSlot, id, QuantityOf, figures.figures[QuantityOf]);
    days.add(currentSlot, id, AmountOf, figures.figures[AmountOf]);
}

void ItemDayTable::clear()
{
    DayTable::clear();
    rowKeys.clear();
}

void ItemDayTable::writeSheet(Workbook &book, const QString &caption, int first, int last,
                             const RunSettings &settings)
{
    const int dayCount = last - first + 1;
    const int n = rowLabels.count();
    if (dayCount < 1 || n == 0)
        return;
    // Where key and designation are the same field, an ID column would only repeat the text.
    // Column 0 is then left without IDs, and the other columns keep their places.
    const bool idColumn = settings.model != 5 && settings.model != 7;
    SheetWriter cells(book, caption, dayCount + 4, 2 * n + 8, settings.options.showZeros);
    const std::vector<int> columnSlots = days.slotsOfDays(first, last);
    // For 10 items the amounts take rows 4 to 13 under the header in row 3; the counts have their
    // title in row 15, header in row 16 and items in rows 17 to 26.
    const struct {
        int header;
        QString title;
        Measure measure;
        NumberFormat format;
    } blocks[] = {{3, u"Euro"_qs, AmountOf, amountFormat()}, {n + 6, translate("Quantité/No"), QuantityOf, {}}};
    for (const auto &block : blocks) {
        const int h = block.header;
        cells.put(0, h - 1, block.title);
        if (idColumn)
            cells.put(0, h, u"ID"_qs);
        cells.put(1, h, translate("DESIGNATION"));
        cells.put(2, h, translate("TOTAL"));
        cells.putDays(h, first, last);
        for (int i = 0; i < n; ++i) {
            const QString key = rowLabels.keyAt(i, QString());
            const int row = h + 1 + i;
            const int id = rowKeys.idAt(i);
            if (idColumn)
                cells.putId(0, row, key);
            cells.put(1, row, rowLabels.valueAt(i, QString()));
            cells.putFigures(row, first, last, block.format,
                             [&](int day) { return days.sumInSlot(columnSlots[day - first], id, block.measure); });
        }
    }
    cells.freezeHeader(blocks[0].header);
    cells.printOnPages(first, last);
    cells.putCaption();
}

} // namespace zolen
