#include "ReportTable.h"
#include "program/Options.h"
#include "program/ActivityLog.h"
#include "text/Translate.h"

namespace zolen {

void ReportTable::clear()
{
    rowLabels.clear();
}

void ReportTable::readFile(ReportFile &file)
{
    currentDay = file.dayNumber;
    const int count = file.lineCount();
    for (int index = firstDataLine() - 1; index < count; ++index) {
        const QString &line = file.lineAt(index);
        try {
            parseLine(line, file);
        } catch (const ColumnCountError &error) {
            logLine(translate(" - Non lu") + ":" + file.fileName + ":" + line + ":"
                    + error.message());
            return;
        } catch (const EndOfReport &) {
            return;
        } catch (const Error &error) {
            throw Error(file.fileName + ":L" + QString::number(index) + ":" + line + ":"
                            + error.message());
        } catch (const std::exception &error) {
            throw Error(file.fileName + ":L" + QString::number(index) + ":" + line + ":"
                            + QString::fromLocal8Bit(error.what()));
        }
    }
}

int RowKeys::idOf(QStringView key)
{
    if (previous >= 0) {
        const Entry *hint = following[previous];
        if (hint && hint->first == key)
            return previous = hint->second;
    }
    auto known = byText.find(key);
    if (known == byText.end()) {
        int id = find(key);
        if (id < 0) {
            id = int(stored.size());
            stored.emplace_back();
            following.push_back(nullptr);
            byCollation.storeText(key.toString(), QString::number(id));
        }
        known = byText.emplace(key.toString(), id).first;
    }
    if (previous >= 0)
        following[previous] = &*known;
    return previous = known->second;
}

int RowKeys::find(QStringView key)
{
    const auto known = byText.find(key);
    if (known != byText.end())
        return known->second;
    bool ok;
    const int id = byCollation.textOf(key.toString(), QString()).toInt(&ok);
    return ok ? id : -1;
}

int RowKeys::idAt(int index) const
{
    bool ok;
    const int id = byCollation.valueAt(index, QString()).toInt(&ok);
    return ok ? id : -1;
}

void RowKeys::clear()
{
    byCollation.clear();
    byText.clear();
    stored.clear();
    following.clear();
    previous = -1;
}

int RowKeys::storeLabel(KeyedList &list, QStringView key, QStringView text)
{
    const size_t known = stored.size();
    const int id = idOf(key);
    if (size_t(id) == known || stored[id] != text) {
        stored[id] = text.toString();
        list.storeText(key.toString(), stored[id]);
    }
    return id;
}

int DaySums::findDay(int day) const
{
    for (size_t i = 0; i < dayNumbers.size(); ++i)
        if (dayNumbers[i] == day)
            return int(i);
    return -1;
}

int DaySums::daySlot(int day)
{
    const int found = findDay(day);
    if (found >= 0)
        return found;
    dayNumbers.push_back(day);
    return int(dayNumbers.size()) - 1;
}

void DaySums::add(int slot, int id, int measure, double value)
{
    if (size_t(id) >= sums.size())
        sums.resize(size_t(id) + 1);
    std::vector<double> &row = sums[id];
    const size_t at = size_t(slot) * measureCount + measure;
    if (at >= row.size()) {
        if (row.empty())
            row.reserve(32 * size_t(measureCount));  // a month's days
        row.resize((size_t(slot) + 1) * measureCount, 0.0);
    }
    row[at] += value;
}

double DaySums::sumOnDay(int day, int id, int measure) const
{
    return sumInSlot(findDay(day), id, measure);
}

std::vector<int> DaySums::slotsOfDays(int first, int last) const
{
    std::vector<int> columnSlots;
    for (int day = first; day <= last; ++day)
        columnSlots.push_back(findDay(day));
    return columnSlots;
}

double DaySums::sumInSlot(int slot, int id, int measure) const
{
    if (slot < 0 || id < 0 || size_t(id) >= sums.size() || measure < 0 || measure >= measureCount)
        return 0;
    const std::vector<double> &row = sums[id];
    const size_t at = size_t(slot) * measureCount + measure;
    return at < row.size() ? row[at] : 0;
}

void DaySums::widenFirstDay(int &day) const
{
    for (int number : dayNumbers)
        if (number < day)
            day = number;
}

void DaySums::widenLastDay(int &day) const
{
    for (int number : dayNumbers)
        if (number > day)
            day = number;
}

void DaySums::clear()
{
    dayNumbers.clear();
    sums.clear();
}

void DayTable::clear()
{
    ReportTable::clear();
    days.clear();
}

SheetWriter::SheetWriter(Workbook &book, const QString &caption, int columns, int rows)
    : book(book), sheet(appendSheet(book, caption))
{
    clearSheet(sheet);
    beginBookUpdate(book);
    lockHistory(book);
    reserveCells(sheet, columns, rows);
    record = cellRecordAt(sheet, 0, 0);
}

SheetWriter::~SheetWriter()
{
    unlockHistory(book);
    endBookUpdate(book);
}

bool SheetWriter::zerosShown()
{
    return options.showZeros;
}

void SheetWriter::put(int column, int row, const QString &text)
{
    record.text = text;
    setCellRecord(sheet, column, row, record);
}

void SheetWriter::putDays(int row, int first, int last)
{
    for (int day = first; day <= last; ++day)
        put(day - first + 3, row, dateToShortText(day));
}

void SheetWriter::putCaption()
{
    put(0, 0, captionOf(sheet));
}

void SheetWriter::freezeHeader(int dayCaptionRow)
{
    sheet.freeze(2, dayCaptionRow + 1);
}

} // namespace zolen
