/*
 * Loads, saves and queries the list of finished card months, and decides by day numbers when a
 * month is over.
 */
#include "DoneMonths.h"

#include "StoreFiles.h"

#include "text/TextHelpers.h"

#include <QDateTime>

namespace zolen {

QStringList loadDoneMonths(const QString &path)
{
    QStringList keys;
    if (!readTextLines(path, keys))
        return {};
    return keys;
}

void saveDoneMonths(const QString &path, const QStringList &keys)
{
    writeTextLinesReplacing(path, keys);
}

bool isDoneMonth(const QStringList &keys, const QString &key)
{
    return keys.contains(key, Qt::CaseInsensitive);
}

bool isMonthOver(double monthEnd, double now)
{
    // Strictly more than two days: for an end of 100.0, 102.0 is still too early and 102.5 is
    // over.
    return now - monthEnd > 2.0;
}

double currentDayNumber()
{
    const QDateTime now = QDateTime::currentDateTime();
    return dateToDayNumber(now.date()) + now.time().msecsSinceStartOfDay() / 86400000.0;
}

} // namespace zolen
