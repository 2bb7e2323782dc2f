/*
 * Reads a report file into lines and works out from its header which report it is and for which
 * day. LoadFile picks one of three header readers by CurrentModel, and each reader takes fixed
 * lines and character positions apart with the small Header functions. The readers fill the fields
 * as they go and stop at the first bad item, so after a failure only ReportNo, forced to 0, tells
 * the state. FirstDataLine gives the place where the data starts for the same model.
 */
#include "zolUafile.h"
#include "app/zolUglobal.h"
#include "common/utiUTextFiles.h"
#include "localisation/utiULocaTraduc.h"
#include <QDate>
#include <QFile>
#include <QFileInfo>

namespace {

// A header number: a non-empty run of decimal digits, nothing else.
bool HeaderNumber(const QString &text, int &value)
{
    if (text.isEmpty())
        return false;
    // The result is built in place, so a text such as 12x returns false but leaves 12 in value.
    value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c.unicode() - u'0');
    }
    return true;
}

// Characters from a 1-based position, as many as the text still holds.
bool HeaderNumberAt(const QString &text, int position, int length, int &value)
{
    return HeaderNumber(text.mid(position - 1, length), value);
}

// Day, month and year at the positions 1-2, 4-5 and 7-10 of the text.
bool HeaderDate(const QString &text, int &day)
{
    int d, m, y;
    // For 05/03/2024 this reads 5, 3 and 2024. The separators at positions 3 and 6 are not
    // checked, so other characters serve as well.
    if (!HeaderNumberAt(text, 1, 2, d) || !HeaderNumberAt(text, 4, 2, m)
        || !HeaderNumberAt(text, 7, 4, y))
        return false;
    const QDate date(y, m, d);
    if (!date.isValid())
        return false;
    day = DateToDayNumber(date);
    return true;
}

// Hour and minute at the positions 1-2 and 4-5, as a fraction of a day.
bool HeaderTime(const QString &text, double &fraction)
{
    int h, m;
    if (!HeaderNumberAt(text, 1, 2, h) || !HeaderNumberAt(text, 4, 2, m) || h > 23 || m > 59)
        return false;
    // 06:00 gives 360 / 1440 = 0.25. The largest value, for 23:59, stays below 1, so adding it to
    // a day number never reaches the next day.
    fraction = (h * 60 + m) / 1440.0;
    return true;
}

// The header line at a 1-based number, or false when the file is shorter.
bool HeaderLine(const QStringList &lines, int number, QString &line)
{
    if (number < 1 || number > lines.size())
        return false;
    line = lines.at(number - 1);
    return true;
}

// Tdata2col::ParseLine compares this count with the fields of each text register line; a
// difference ends the reading of that file.
int ExpectedFieldCount(int reportNo)
{
    switch (reportNo) {
    case 3: case 5: case 9: return 5;
    case 4: return 7;
    case 16: return 28;
    default: return 4;
    }
}

} // namespace

int FirstDataLine()
{
    switch (CurrentModel) {
    case 4: return 11;
    case 5: case 7: return 3;
    case 6: return 9;
    default: return 4;
    }
}

void TaFile::LoadFile(const QString &path)
{
    // The object is reused from file to file, so the old lines go first and a failed open cannot
    // leave them behind.
    Lines.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EZolError(Format(Translate("Impossible de lire le fichier %s"), {path}));
    QByteArray bytes = file.readAll();
    // readAll returns whatever it got before a failure, so only the error state reveals a partial
    // read.
    if (file.error() != QFileDevice::NoError)
        throw EZolError(Format(Translate("Impossible de lire le fichier %s"), {path}));
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    Lines = AnsiToLines(bytes);
    FilePath = path;
    FileName = QFileInfo(path).fileName();

    bool valid;
    switch (CurrentModel) {
    case 4:
        valid = ReadCsvHeader(4, 7, 8);
        // The second layout has each header line one higher and is accepted for report 20 alone.
        // It overwrites what the first attempt left in the fields.
        if (!valid)
            valid = ReadCsvHeader(3, 6, 7) && ReportNo == 20;
        break;
    case 5: case 7:
        valid = ReadConvertedHeader();
        break;
    case 6:
        valid = ReadCsvHeader(2, 5, 6);
        break;
    default:
        valid = ReadTextRegisterHeader();
        if (valid)
            ColumnCount = ExpectedFieldCount(ReportNo);
        break;
    }
    if (!valid)
        ReportNo = 0;
}

bool TaFile::ReadCsvHeader(int idLine, int dateLine, int timeLine)
{
    Mode = 0;
    QString line;
    double fraction;
    if (!HeaderLine(Lines, idLine, line) || !HeaderNumberAt(CsvField(line, 2), 5, 3, ReportNo))
        return false;
    if (!HeaderLine(Lines, dateLine, line) || !HeaderDate(CsvField(line, 2), Day))
        return false;
    if (!HeaderLine(Lines, timeLine, line) || !HeaderTime(CsvField(line, 2), fraction))
        return false;
    Stamp = Day + fraction;
    return true;
}

bool TaFile::ReadConvertedHeader()
{
    Mode = 0;
    QString line;
    if (!HeaderLine(Lines, 2, line) || !HeaderNumber(line, ReportNo))
        return false;
    if (!HeaderLine(Lines, 1, line) || !HeaderDate(line.trimmed(), Day))
        return false;
    // This header has no time, so the stamp is the bare day number.
    Stamp = Day;
    return true;
}

bool TaFile::ReadTextRegisterHeader()
{
    QString line;
    if (!HeaderLine(Lines, 1, line) || !HeaderNumberAt(CsvField(line, 2), 5, 1, Mode))
        return false;
    if (!HeaderLine(Lines, 3, line) || !HeaderNumberAt(CsvField(line, 2), 6, 2, ReportNo))
        return false;
    int y, m, d;
    double fraction;
    if (!HeaderLine(Lines, 2, line))
        return false;
    const QString date = CsvField(line, 5);
    // The date is six digits, year first: 240305 is 5 March 2024. Two-digit years all fall in 2000
    // to 2099.
    if (!HeaderNumberAt(date, 1, 2, y) || !HeaderNumberAt(date, 3, 2, m)
        || !HeaderNumberAt(date, 5, 2, d))
        return false;
    const QDate calendarDay(2000 + y, m, d);
    if (!calendarDay.isValid() || !HeaderTime(CsvField(line, 6), fraction))
        return false;
    // Day and Stamp change only once both date and time have been accepted.
    Day = DateToDayNumber(calendarDay);
    Stamp = Day + fraction;
    return true;
}
