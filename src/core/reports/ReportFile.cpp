#include "ReportFile.h"
#include "program/RegisterModels.h"
#include "text/TextFiles.h"
#include "text/Translate.h"
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <limits>

namespace zolen {

namespace {

// A header number: a non-empty run of decimal digits, nothing else, that fits an int
// (a wrapped number would name another report).
bool readHeaderNumber(const QString &text, int &value)
{
    if (text.isEmpty())
        return false;
    value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
        const int digit = c.unicode() - u'0';
        if (value > (std::numeric_limits<int>::max() - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    return true;
}

// Characters from a 1-based position, as many as the text still holds.
bool readHeaderNumberAt(const QString &text, int position, int length, int &value)
{
    return readHeaderNumber(text.mid(position - 1, length), value);
}

// Day, month and year at the positions 1-2, 4-5 and 7-10 of the text.
bool readHeaderDate(const QString &text, int &day)
{
    int d, m, y;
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
bool readHeaderTime(const QString &text, double &fraction)
{
    int h, m;
    if (!readHeaderNumberAt(text, 1, 2, h) || !readHeaderNumberAt(text, 4, 2, m) || h > 23 || m > 59)
        return false;
    fraction = (h * 60 + m) / 1440.0;
    return true;
}

// The header line at a 1-based number, or false when the file is shorter.
bool readHeaderLine(const QStringList &lines, int number, QString &line)
{
    if (number < 1 || number > lines.size())
        return false;
    line = lines.at(number - 1);
    return true;
}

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

int firstDataLine()
{
    switch (currentModel) {
    case 4: return 11;
    case 5: case 7: return 3;
    case 6: return 9;
    default: return 4;
    }
}

void ReportFile::load(const QString &path)
{
    lines.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(fillFormat(translate("Impossible de lire le fichier %s"), {path}));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Error(fillFormat(translate("Impossible de lire le fichier %s"), {path}));
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    lines = ansiToLines(bytes);
    filePath = path;
    fileName = QFileInfo(path).fileName();

    bool valid;
    switch (currentModel) {
    case 4:
        valid = readCsvHeader(4, 7, 8);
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
    if (!valid)
        reportNumber = 0;
}

bool ReportFile::readCsvHeader(int idLine, int dateLine, int timeLine)
{
    mode = 0;
    QString line;
    double fraction;
    if (!readHeaderLine(lines, idLine, line) || !readHeaderNumberAt(csvField(line, 2), 5, 3, reportNumber))
        return false;
    if (!readHeaderLine(lines, dateLine, line) || !readHeaderDate(csvField(line, 2), dayNumber))
        return false;
    if (!readHeaderLine(lines, timeLine, line) || !readHeaderTime(csvField(line, 2), fraction))
        return false;
    timestamp = dayNumber + fraction;
    return true;
}

bool ReportFile::readConvertedHeader()
{
    mode = 0;
    QString line;
    if (!readHeaderLine(lines, 2, line) || !readHeaderNumber(line, reportNumber))
        return false;
    if (!readHeaderLine(lines, 1, line) || !readHeaderDate(line.trimmed(), dayNumber))
        return false;
    timestamp = dayNumber;
    return true;
}

bool ReportFile::readTextRegisterHeader()
{
    QString line;
    if (!readHeaderLine(lines, 1, line) || !readHeaderNumberAt(csvField(line, 2), 5, 1, mode))
        return false;
    if (!readHeaderLine(lines, 3, line) || !readHeaderNumberAt(csvField(line, 2), 6, 2, reportNumber))
        return false;
    int y, m, d;
    double fraction;
    if (!readHeaderLine(lines, 2, line))
        return false;
    const QString date = csvField(line, 5);
    if (!readHeaderNumberAt(date, 1, 2, y) || !readHeaderNumberAt(date, 3, 2, m)
        || !readHeaderNumberAt(date, 5, 2, d))
        return false;
    const QDate calendarDay(2000 + y, m, d);
    if (!calendarDay.isValid() || !readHeaderTime(csvField(line, 6), fraction))
        return false;
    dayNumber = dateToDayNumber(calendarDay);
    timestamp = dayNumber + fraction;
    return true;
}

} // namespace zolen
