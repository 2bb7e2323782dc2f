/*
 * Turns the data lines of report files into sums per row key and day, and writes such sums into
 * sheet cells. A line is split into figures, its key becomes a small number, and that number with
 * the day's slot addresses a sum. Keys and sums are both laid out for files that list the same
 * keys in the same order day after day. A day's slot has to exist before lines are added, so it is
 * opened ahead of a file's first line.
 */
#include "ReportTable.h"

#include "program/ActivityLog.h"
#include "program/RunSettings.h"
#include "text/TextHelpers.h"
#include "text/Translate.h"
#include "xls/SheetStream.h"

#include <limits>

namespace zolen {

void ReportTable::clear()
{
    rowLabels.clear();
}

void ReportTable::readFile(const ReportFile &file, bool allLines, std::span<const LineFigures> split)
{
    currentDay = file.dayNumber;
    const int count = file.lineCount();
    const int first = firstDataLine(file.model) - 1;
    // A file without data lines returns before startDay(), so its day gets no slot and does not
    // widen the range of days.
    if (first >= count)
        return;
    startDay();
    for (size_t position = 0; position < split.size(); ++position)
        if (split[position].counted)
            addLine(split[position], int(position));
    // Goes on where the split lines end: with 10 of them, the first line parsed here has position
    // 10. Lines added before an error or an end marker stay in the sums.
    for (int index = first + int(split.size()); index < count; ++index) {
        const QStringView line = file.lineAt(index);
        try {
            // The two special errors derive from Error and must be caught before it, or a wrong
            // field count would end the whole reading instead of just this file.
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
    return findOrAdd(key, position, nullptr);
}

// Tries the key last met at this position, then the texts already met, then the list's own
// matching. If abc has number 0 and ABC turns up, the first two tries fail, the list finds abc,
// and ABC is remembered with number 0 too, so the list is not asked again for it.
int RowKeys::findOrAdd(QStringView key, int position, const QStringView *label)
{
    const size_t place = size_t(position);
    if (position >= 0 && place < idAtPosition.size()) {
        const int hint = idAtPosition[place];
        if (hint >= 0 && sameText(textOf(keys[size_t(hint)].key), key))
            return hint;
    }
    auto known = byText.find(key);
    if (known == byText.end()) {
        // A text not seen yet: the list matches it to a known key, or it is a new one.
        const QString text = key.toString();
        int index = list->indexOf(text);
        int id = list->tagAt(index);
        if (index < 0) {
            // The number is the key's index in keys, so it has to be taken before the entry is
            // appended.
            id = int(keys.size());
            keys.emplace_back();
            KeyTexts &texts = keys.back();
            keepText(texts.key, key);
            if (label) {
                keepText(texts.label, *label);
                texts.labelled = true;
            }
            list->storeText(text, label ? label->toString() : QString());
            list->setTagAt(list->indexOf(text), id);
        }
        known = byText.emplace(text, id).first;
    }
    if (position >= 0) {
        if (place >= idAtPosition.size())
            idAtPosition.resize(place + 1, -1);
        idAtPosition[place] = known->second;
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
    characters.clear();
    keys.clear();
    idAtPosition.clear();
}

// Spans hold offsets, not pointers, so they stay valid when the store grows and moves. A text
// longer than the span's present one goes to the end and leaves the old characters unused: after 5
// characters are overwritten by 3, a text of 5 needs new room again.
void RowKeys::keepText(Span &span, QStringView text)
{
    if (text.size() > qsizetype(span.length) || span.length == 0) {
        if (characters.size() + size_t(text.size()) > std::numeric_limits<quint32>::max())
            throw Error(QStringLiteral("Row key store full"));
        span.start = quint32(characters.size());
        characters.resize(characters.size() + size_t(text.size()));
    }
    span.length = quint32(text.size());
    std::copy_n(text.utf16(), text.size(), characters.data() + span.start);
}

int RowKeys::storeLabel(QStringView key, QStringView text, int position)
{
    const int id = findOrAdd(key, position, &text);
    KeyTexts &texts = keys[size_t(id)];
    // A key just created with this label already compares equal here, so it is not stored in the
    // list twice.
    if (!texts.labelled || !sameText(textOf(texts.label), text)) {
        keepText(texts.label, text);
        texts.labelled = true;
        list->storeText(key.toString(), text.toString());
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

// Room for the slot is made first, so that a new block gets the current width. Blocks start at
// zero and are created at the first sum of their 64 keys. With 2 measures and room for 32 slots,
// key 130, slot 5, measure 1 lies in block 2 at (2 * 32 + 5) * 2 + 1 = 139.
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

// The sums of each key move, as they are spaced by the room: from 32 to 64 slots with 2 measures,
// key 1 moves from offset 64 to 128. slotRoom changes last because the copying still needs the old
// spacing.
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

// Leaves the day alone when there are no slots and otherwise only lowers it, so one variable can
// be passed through several tables to get the earliest day of them all.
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

// The width reached so far is kept: slotRoom stays as it is and new blocks are made with it.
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

namespace {

// A day range wider than a sheet holds (a register clock at 1900) is refused before the
// sheet is added, with the message of the narrower ranges that only the .xls file refuses.
Workbook &checkedWidth(Workbook &book, const QString &caption, int columns)
{
    if (columns > WorkbookSheet::maxColumns)
        throw Error(tooManyColumnsMessage(caption));
    return book;
}

} // namespace

SheetWriter::SheetWriter(Workbook &book, const QString &caption, int columns, int rows, bool showZeros)
    : book(book), sheet(appendSheet(checkedWidth(book, caption, columns), caption)), showZeros(showZeros)
{
    clearSheet(sheet);
    beginBookUpdate(book);
    lockHistory(book);
    reserveCells(sheet, columns, rows);
    // Read after the sheet is cleared, this record gives its style to the cells written later.
    record = cellRecordAt(sheet, 0, 0);
}

SheetWriter::~SheetWriter()
{
    unlockHistory(book);
    endBookUpdate(book);
}

void SheetWriter::put(int column, int row, const QString &text)
{
    record.text = text;
    setCellRecord(sheet, column, row, record);
}

void SheetWriter::put(int column, int row, double number, const NumberFormat &format)
{
    CellStyle style = record.style;
    style.number = format;
    setCellNumber(sheet, column, row, number, style);
}

void SheetWriter::putId(int column, int row, const QString &key)
{
    // A copy, so that the digits format does not stay in the shared record and reach the cells
    // after it. The key 0042 gets the format for 4 digits.
    CellRecord id = record;
    id.text = key;
    if (!key.isEmpty() && isAllDigits(key))
        id.style.number = digitsFormat(int(key.size()));
    setCellRecord(sheet, column, row, id);
}

void SheetWriter::putDays(int row, int first, int last)
{
    // The offset must match the one in putFigures: with days 100 to 102, day 102 stands in column
    // 5 in both.
    for (int day = first; day <= last; ++day)
        put(day - first + 3, row, dateToShortText(day));
}

void SheetWriter::putCaption()
{
    put(0, 0, captionOf(sheet));
}

void SheetWriter::freezeHeader(int dayCaptionRow)
{
    // Rows count from 0, so captions in row 3 freeze 4 rows. The total in column 2 scrolls with
    // the days.
    sheet.freeze(2, dayCaptionRow + 1);
}

namespace {

// A text as it stands in a page header, where & begins a code.
QString headerText(const QString &text)
{
    // Doubling keeps the sign as text: A & B becomes A && B, where a single & would be taken with
    // what follows as a code.
    return QString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The month of the days as the month list names it, or the first and last day when they
// lie in different months.
QString monthOfDays(int first, int last)
{
    const QDate firstDate = dayNumberToDate(first);
    const QDate lastDate = dayNumberToDate(last);
    if (firstDate.year() == lastDate.year() && firstDate.month() == lastDate.month())
        return monthCaption(firstDate.year(), firstDate.month());
    return dateToShortText(first) + QStringLiteral(" - ") + dateToShortText(last);
}

} // namespace

// Call it after freezeHeader: the repeated row and columns are taken from the sheet's frozen ones.
// With 4 frozen rows the title row is 3, the day captions.
void SheetWriter::printOnPages(int first, int last)
{
    PageSetup setup;
    setup.paperSize = 9;  // A4, the paper of the registers' countries
    setup.landscape = true;
    setup.fitToWidth = true;
    setup.centred = true;
    setup.header = QStringLiteral("&L&A&R") + headerText(monthOfDays(first, last));
    setup.footer = QStringLiteral("&C") + headerText(translate("Page")) + QStringLiteral(" &P / &N");
    // Only the captions' row: the rows above it name the first block, which would stand
    // above the figures of the others.
    setup.titleRow = sheet.frozenRows() - 1;
    setup.titleColumns = sheet.frozenColumns();
    sheet.setPageSetup(setup);
}

} // namespace zolen
