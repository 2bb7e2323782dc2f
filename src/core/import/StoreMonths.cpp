/*
 * Walks two folder levels, years and then months, and keeps one record for each month folder whose
 * names pass the number checks. The lookups are linear searches over that list, and their results
 * are positions in it, so they hold only until the next scan. The newest-first list is built from
 * a sorted copy of the keys; the captions are then fetched by looking each key up again.
 */
#include "StoreMonths.h"

#include "text/FileList.h"
#include "text/TextHelpers.h"

#include <QCollator>
#include <QDate>
#include <QLocale>

#include <algorithm>

namespace zolen {

namespace {

// The folder name as a number within [low, high]; 0 when it is not one.
int numberInRange(const QString &name, int low, int high)
{
    bool ok = false;
    // The digit test comes first because toInt alone would also take a sign or surrounding spaces.
    // A number too large for an int leaves ok false and so gives 0 as well.
    const int value = isAllDigits(name) ? name.toInt(&ok) : 0;
    return ok && value >= low && value <= high ? value : 0;
}

StoreMonth makeStoreMonth(const FileEntry &year, int yearNumber, const FileEntry &month,
                          int monthNumber)
{
    const QDate first(yearNumber, monthNumber, 1);
    // The fraction of a day reached at 23:59:59.999, that is 86399999 / 86400000.
    const double lastMoment = (86400000.0 - 1.0) / 86400000.0;
    StoreMonth record;
    record.yearName = year.name;
    record.monthName = month.name;
    // Joined without a separator: the path of a FileEntry has to end with one.
    record.yearPath = year.path + year.name;
    record.monthPath = month.path + month.name;
    // A backslash on every platform, since the key is a text to compare and not a path to open.
    record.key = year.name + QLatin1Char('\\') + month.name;
    record.caption = monthCaption(yearNumber, monthNumber);
    record.year = yearNumber;
    record.month = monthNumber;
    // For February 2016 this is the 1st plus 28 days, the 29th, plus the fraction above.
    record.monthEnd = dateToDayNumber(first.addDays(first.daysInMonth() - 1)) + lastMoment;
    return record;
}

} // namespace

void StoreMonths::scan(const QString &root)
{
    dirs.clear();
    FileList years;
    years.addMatching(root, QStringLiteral("2*."), false, withFolders);
    for (int y = 0; y < years.count(); ++y) {
        const FileEntry &year = years.entryAt(y);
        // The pattern is only a first sieve: "2099" or "2abc" passes it and is dropped here.
        const int yearNumber = numberInRange(year.name, 2010, 2060);
        if (yearNumber == 0)
            continue;
        FileList months;
        // Two passes put the folders starting with 0 ahead of those starting with 1. A folder "3"
        // matches neither pattern, while "1" is taken as January.
        months.addMatching(years.pathAt(y), QStringLiteral("0*."), false, withFolders);
        months.addMatching(years.pathAt(y), QStringLiteral("1*."), false, withFolders);
        for (int m = 0; m < months.count(); ++m) {
            const int monthNumber = numberInRange(months.entryAt(m).name, 1, 12);
            if (monthNumber != 0)
                dirs.append(makeStoreMonth(year, yearNumber, months.entryAt(m), monthNumber));
        }
    }
}

int StoreMonths::indexOfKey(const QString &key) const
{
    const auto found = std::find_if(dirs.cbegin(), dirs.cend(),
                                    [&key](const StoreMonth &dir) { return dir.key == key; });
    // 0 is also the position of a real first record, so the result does not tell a miss from a
    // hit, and with an empty index it is no valid position.
    return found == dirs.cend() ? 0 : int(found - dirs.cbegin());
}

int StoreMonths::indexOfMonth(int year, int month) const
{
    const auto found = std::find_if(dirs.cbegin(), dirs.cend(), [&](const StoreMonth &dir) {
        return dir.year == year && dir.month == month;
    });
    return found == dirs.cend() ? -1 : int(found - dirs.cbegin());
}

int StoreMonths::indexOfCaption(const QString &caption) const
{
    const auto found = std::find_if(dirs.cbegin(), dirs.cend(), [&caption](const StoreMonth &dir) {
        return dir.caption == caption;
    });
    return found == dirs.cend() ? 0 : int(found - dirs.cbegin());
}

QString StoreMonths::keyOfCaption(const QString &caption) const
{
    // The empty test is needed because indexOfCaption answers 0 even then. An unknown caption
    // gives the key of the first record.
    return dirs.isEmpty() ? QString() : dirs.at(indexOfCaption(caption)).key;
}

QStringList StoreMonths::keysNewestFirst() const
{
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QStringList keys;
    for (const StoreMonth &dir : dirs)
        keys.append(dir.key);
    std::sort(keys.begin(), keys.end(), collator);
    // std::unique drops only neighbours, so it relies on the sort above and on the same collator:
    // keys that differ only in case count as one.
    keys.erase(std::unique(keys.begin(), keys.end(),
                           [&collator](const QString &a, const QString &b) {
                               return collator.compare(a, b) == 0;
                           }),
               keys.end());
    std::reverse(keys.begin(), keys.end());
    return keys;
}

void StoreMonths::fillCaptions(QStringList &list) const
{
    list.clear();
    for (const QString &key : keysNewestFirst())
        list.append(dirs.at(indexOfKey(key)).caption);
}

} // namespace zolen
