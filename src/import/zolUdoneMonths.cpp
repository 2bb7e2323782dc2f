/*
 * Keeps the list of month keys that need no further reading, one key per line, and tells by day
 * numbers whether a month is over.
 */
#include "import/zolUdoneMonths.h"

#include "common/utiUStrings.h"
#include "import/zolUstoreFiles.h"

#include <QDateTime>

QStringList LoadDoneMonths(const QString &path)
{
    QStringList keys;
    if (!ReadTextLines(path, keys))
        return {};
    return keys;
}

void SaveDoneMonths(const QString &path, const QStringList &keys)
{
    WriteTextLinesReplacing(path, keys);
}

bool IsDoneMonth(const QStringList &keys, const QString &key)
{
    return keys.contains(key, Qt::CaseInsensitive);
}

bool IsMonthOver(double monthEnd, double now)
{
    // Strictly more than two days: with an end of 100, 102.0 is not over but 102.5 is.
    return now - monthEnd > 2.0;
}

double NowDayNumber()
{
    const QDateTime now = QDateTime::currentDateTime();
    // The time is added as a fraction of the day's milliseconds, so noon adds 0.5.
    return DateToDayNumber(now.date()) + now.time().msecsSinceStartOfDay() / 86400000.0;
}
