#include "ReportTable.h"
#include "program/Options.h"
#include "program/ActivityLog.h"
#include "text/Translate.h"

namespace zolen {

void ReportTable::clear()
{
    rowLabels.clear();
}

void ReportTable::readFile(const ReportFile &file)
{
    readFile(file, options.allLines, {});
}

void ReportTable::readFile(const ReportFile &file, bool allLines, std::span<const LineFigures> split)
{
    currentDay = file.dayNumber;
    const int count = file.lineCount();
    const int first = firstDataLine(file.model) - 1;
    if (first >= count)
        return;
    startDay();
    for (size_t position = 0; position < split.size(); ++position)
        if (split[position].counted)
            addLine(split[position], int(position));
    for (int index = first + int(split.size()); index < count; ++index) {
        const QStringView line = file.lineAt(index);
        try {
            parseLine(line, file, allLines, index - first);
        } catch (const ColumnCountError &error) {
            logLine(translate(" - Non lu") + ":" + file.fileName + ":" + line.toString() + ":"
                    + error.message());
            return;
        } catch (const EndOfReport &) {
            return;
        } catch (const Error &error) {
            throw Error(file.fileName + ":L" + QString::number(index) + ":" + line.toString() + ":"
                            + error.message());
        } catch (const std::exception &error) {
            throw Error(file.fileName + ":L" + QString::number(index) + ":" + line.toString() + ":"
                            + QString::fromLocal8Bit(error.what()));
        }
    }
}

void ReportTable::parseLine(QStringView line, const ReportFile &file, bool allLines, int position)
{
    LineFigures figures;
    splitLine(line, file, allLines, LineReading::Full, figures);
    if (figures.counted)
        addLine(figures, position);
}

bool readFigure(QStringView field, LineReading reading, double &value)
{
    if (readPlainAmount(field, value))
        return true;
    if (reading == LineReading::Quick)
        return false;
    value = amountTextToFloat(field);
    return true;
}

int RowKeys::idOf(QStringView key, int position)
{
    const size_t place = size_t(position);
    if (position >= 0 && place < atPosition.size()) {
        const Entry *hint = atPosition[place];
        if (hint && hint->first == key)
            return hint->second;
    }
    auto known = byText.find(key);
    if (known == byText.end()) {
        // A text not seen yet: the list matches it to a known key, or it is a new one.
        const QString text = key.toString();
        int index = list->indexOf(text);
        int id = list->tagAt(index);
        if (index < 0) {
            id = int(stored.size());
            stored.emplace_back();
            list->storeText(text, QString());
            list->setTagAt(list->indexOf(text), id);
        }
        known = byText.emplace(text, id).first;
    }
    if (position >= 0) {
        if (place >= atPosition.size())
            atPosition.resize(place + 1, nullptr);
        atPosition[place] = &*known;
    }
    return known->second;
}

int RowKeys::find(QStringView key)
{
    const auto known = byText.find(key);
    if (known != byText.end())
        return known->second;
    return list->tagAt(list->indexOf(key.toString()));
}

void RowKeys::clear()
{
    ownList.clear();
    byText.clear();
    stored.clear();
    atPosition.clear();
}

int RowKeys::storeLabel(QStringView key, QStringView text, int position)
{
    const size_t known = stored.size();
    const int id = idOf(key, position);
    if (size_t(id) == known || stored[id] != text) {
        stored[id] = text.toString();
        list->storeText(key.toString(), stored[id]);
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
    if (slot >= slotRoom)
        makeRoomFor(slot);
    const size_t block = size_t(id / keysPerBlock);
    if (block >= blocks.size())
        blocks.resize(block + 1);
    if (!blocks[block])
        blocks[block] = std::make_unique<double[]>(size_t(keysPerBlock) * slotRoom * measureCount);
    double &sum = sumAt(slot, id, measure);
    sum = addRounded(sum, value);
}

void DaySums::makeRoomFor(int slot)
{
    int room = slotRoom;
    while (room <= slot)
        room *= 2;
    for (std::unique_ptr<double[]> &block : blocks) {
        if (!block)
            continue;
        auto wider = std::make_unique<double[]>(size_t(keysPerBlock) * room * measureCount);
        for (size_t key = 0; key < size_t(keysPerBlock); ++key)
            std::copy_n(block.get() + key * slotRoom * measureCount, size_t(slotRoom) * measureCount,
                        wider.get() + key * room * measureCount);
        block = std::move(wider);
    }
    slotRoom = room;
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
    if (slot < 0 || slot >= slotRoom || id < 0 || size_t(id / keysPerBlock) >= blocks.size()
        || !blocks[size_t(id / keysPerBlock)] || measure < 0 || measure >= measureCount)
        return 0;
    return sumAt(slot, id, measure);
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
    blocks.clear();
}

void DayTable::clear()
{
    ReportTable::clear();
    days.clear();
    currentSlot = -1;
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

void SheetWriter::put(int column, int row, double number)
{
    setCellNumber(sheet, column, row, number, record.style);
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

} // namespace zolen
