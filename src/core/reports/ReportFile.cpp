/*
 * Loads one report file, splits it into lines and reads from its header which report it is and for
 * which day. load keeps the text in one piece with a list of spans, and lineAt hands out views
 * into it, which last only until the next load or setLines. identify picks the header layout by
 * model, and the small readers at the top check each number, date and time. A header that fails
 * any check leaves the report number at 0, which callers take as an unusable file.
 */
#include "ReportFile.h"

#include "program/RegisterModels.h"
#include "text/TextFiles.h"
#include "text/Translate.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <limits>

namespace zolen {

namespace {

// A header number: a non-empty run of decimal digits, nothing else, that fits an int
// (a wrapped number would name another report).
bool readHeaderNumber(QStringView text, int &value)
{
    if (text.isEmpty())
        return false;
    value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
        const int digit = c.unicode() - u'0';
        // Tested before multiplying, so the value cannot overflow: after 214748364 a digit 7 still
        // fits the largest int, while an 8 is refused.
        if (value > (std::numeric_limits<int>::max() - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    return true;
}

// Characters from a 1-based position, as many as the text still holds.
bool readHeaderNumberAt(QStringView text, int position, int length, int &value)
{
    // A position past the end gives an empty view, which readHeaderNumber refuses.
    return readHeaderNumber(text.mid(position - 1, length), value);
}

// Day, month and year at the positions 1-2, 4-5 and 7-10 of the text.
bool readHeaderDate(QStringView text, int &day)
{
    int d, m, y;
    // The separators at positions 3 and 6 are not looked at, so 05.03.2024 and 05/03/2024 read
    // alike.
    if (!readHeaderNumberAt(text, 1, 2, d) || !readHeaderNumberAt(text, 4, 2, m)
        || !readHeaderNumberAt(text, 7, 4, y))
        return false;
    const QDate date(y, m, d);
    if (!date.isValid())
        return false;
    day = dateToDayNumber(date);
    return true;
}

// Hour and minute at the positions 1-2 and 4-5, as a fraction of a day.
bool readHeaderTime(QStringView text, double &fraction)
{
    int h, m;
    if (!readHeaderNumberAt(text, 1, 2, h) || !readHeaderNumberAt(text, 4, 2, m) || h > 23 || m > 59)
        return false;
    // 18:00 gives 1080 / 1440 = 0.75.
    fraction = (h * 60 + m) / 1440.0;
    return true;
}

// Used for text registers only; ItemDayTable compares it with the fields of each data line.
int expectedFieldCount(int reportNo)
{
    switch (reportNo) {
    case 3: case 5: case 9: return 5;
    case 4: return 7;
    case 16: return 28;
    default: return 4;
    }
}

} // namespace

int firstDataLine(int model)
{
    switch (model) {
    case 4: return 11;
    case 5: case 7: return 3;
    case 6: return 9;
    default: return 4;
    }
}

QStringView ReportFile::lineAt(int index) const
{
    const LineSpan &span = lineSpans.at(size_t(index));
    return QStringView(text).sliced(span.start, span.length);
}

void ReportFile::load(const QString &path, int fileModel)
{
    lineSpans.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(fillFormat(translate("Impossible de lire le fichier %s"), {path}));
    bytes.resize(file.size());
    const qint64 read = file.read(bytes.data(), bytes.size());
    if (read < 0 || file.error() != QFileDevice::NoError)
        throw Error(fillFormat(translate("Impossible de lire le fichier %s"), {path}));
    // Fewer bytes than the file size may have arrived, and the unfilled rest must not be read as
    // text.
    bytes.truncate(read);
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    // Lines are split on the bytes (one byte, one character) and the whole file decoded at once.
    const char *data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype start = 0;
    while (start < size) {
        // The next LF by the fast byte search, then a CR only before it.
        const char *from = data + start;
        const char *lf = static_cast<const char *>(std::memchr(from, '\n', size_t(size - start)));
        const char *lineEnd = lf ? lf : data + size;
        const char *cr = static_cast<const char *>(std::memchr(from, '\r', size_t(lineEnd - from)));
        if (cr)
            lineEnd = cr;
        lineSpans.push_back({start, lineEnd - from});
        // Steps over CR LF as one line end and over a lone CR or LF as one too. For "AB", CR, LF,
        // "C" the first span is 0 with length 2, and the next line starts at 2 + 2 = 4.
        start = lineEnd - data + (cr && cr + 1 == lf ? 2 : 1);
    }
    // The spans were measured in bytes, so they fit the text only while each byte decodes to
    // exactly one character.
    ansiToText(bytes, text);
    filePath = path;
    fileName = QFileInfo(path).fileName();
    model = fileModel;
    // Comes last, since it needs the model, the spans and the decoded text.
    identify();
}

void ReportFile::setLines(const QStringList &lines, int fileModel)
{
    // Joined without separators, as the spans alone mark the borders: "ab" and "cde" give 0 with
    // length 2 and 2 with length 3. The header is not read here, so report number and day stay as
    // they were.
    text = lines.join(QString());
    lineSpans.clear();
    qsizetype start = 0;
    for (const QString &line : lines) {
        lineSpans.push_back({start, line.size()});
        start += line.size();
    }
    model = fileModel;
}

void ReportFile::identify()
{
    bool valid;
    switch (model) {
    case 4:
        valid = readCsvHeader(4, 7, 8);
        // A second layout, one line higher, is accepted for report 20 alone; the call has to come
        // first because it sets the number compared.
        if (!valid)
            valid = readCsvHeader(3, 6, 7) && reportNumber == 20;
        break;
    case 5: case 7:
        valid = readConvertedHeader();
        break;
    case 6:
        valid = readCsvHeader(2, 5, 6);
        break;
    default:
        valid = readTextRegisterHeader();
        if (valid)
            fieldCount = expectedFieldCount(reportNumber);
        break;
    }
    // A failed reading may already have stored a number, so it is reset here.
    if (!valid)
        reportNumber = 0;
}

bool ReportFile::readHeaderField(int lineNumber, int n, QStringView &field) const
{
    if (lineNumber < 1 || lineNumber > lineCount())
        return false;
    // n must lie between 1 and 6, the size of this array.
    QStringView fields[6];
    splitCsvFields(lineAt(lineNumber - 1), model, fields, n);
    field = fields[n - 1];
    return true;
}

bool ReportFile::readCsvHeader(int idLine, int dateLine, int timeLine)
{
    mode = 0;
    QStringView field;
    double fraction;
    if (!readHeaderField(idLine, 2, field) || !readHeaderNumberAt(field, 5, 3, reportNumber))
        return false;
    if (!readHeaderField(dateLine, 2, field) || !readHeaderDate(field, dayNumber))
        return false;
    if (!readHeaderField(timeLine, 2, field) || !readHeaderTime(field, fraction))
        return false;
    timestamp = dayNumber + fraction;
    return true;
}

bool ReportFile::readConvertedHeader()
{
    mode = 0;
    // The number must fill the whole second line, as even a space makes it invalid; only the date
    // line is trimmed.
    if (lineCount() < 2 || !readHeaderNumber(lineAt(1), reportNumber))
        return false;
    if (!readHeaderDate(lineAt(0).trimmed(), dayNumber))
        return false;
    // This header has no time, so the timestamp is the start of the day.
    timestamp = dayNumber;
    return true;
}

bool ReportFile::readTextRegisterHeader()
{
    QStringView field;
    if (!readHeaderField(1, 2, field) || !readHeaderNumberAt(field, 5, 1, mode))
        return false;
    if (!readHeaderField(3, 2, field) || !readHeaderNumberAt(field, 6, 2, reportNumber))
        return false;
    int y, m, d;
    double fraction;
    QStringView date, time;
    if (!readHeaderField(2, 5, date) || !readHeaderField(2, 6, time))
        return false;
    // The date is six digits with the year first: 240305 is 5 March 2024.
    if (!readHeaderNumberAt(date, 1, 2, y) || !readHeaderNumberAt(date, 3, 2, m)
        || !readHeaderNumberAt(date, 5, 2, d))
        return false;
    const QDate calendarDay(2000 + y, m, d);
    if (!calendarDay.isValid() || !readHeaderTime(time, fraction))
        return false;
    dayNumber = dateToDayNumber(calendarDay);
    timestamp = dayNumber + fraction;
    return true;
}

} // namespace zolen
