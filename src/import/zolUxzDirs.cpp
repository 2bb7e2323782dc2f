/*
 * Builds a list of year\month folders from disk and answers searches in it by key or caption. Scan
 * fills the list, and the other methods work on that snapshot until the next Scan. Captions are
 * made during Scan with the default locale of that moment, so a later change of locale does not
 * reach them.
 */
#include "zolUxzDirs.h"

#include "common/utiUStrings.h"
#include "import/utiUFileList.h"

#include <QCollator>
#include <QDate>
#include <QLocale>
#include <algorithm>

namespace {

// The folder name as a number within [low, high]; 0 when it is not one.
int NumberInRange(const QString &name, int low, int high)
{
    bool ok = false;
    // The digit test keeps out signed names such as "+5", which toInt would accept. A number too
    // large for int leaves ok false. With 2010 to 2060, "2015" gives 2015 and "2061" gives 0; 0
    // can mean "no" because both ranges in use start above it.
    const int value = IsAllDigits(name) ? name.toInt(&ok) : 0;
    return ok && value >= low && value <= high ? value : 0;
}

TxzDirsRecord MonthRecord(const TOneFileInfo &year, int yearNumber, const TOneFileInfo &month,
                          int monthNumber)
{
    // Year and month must already be range-checked, otherwise the date is invalid.
    const QDate first(yearNumber, monthNumber, 1);
    // A day has 86400000 milliseconds; this is the start of its last one, as a fraction of the
    // day.
    const double lastMoment = (86400000.0 - 1.0) / 86400000.0;
    TxzDirsRecord record;
    record.YearName = year.Name;
    record.MonthName = month.Name;
    // Joined without a separator, so Path has to end in one.
    record.YearPath = year.Path + year.Name;
    record.MonthPath = month.Path + month.Name;
    record.Key = year.Name + QLatin1Char('\\') + month.Name;
    record.Caption = QString::number(yearNumber) + QLatin1Char(' ')
        + QLocale().standaloneMonthName(monthNumber, QLocale::LongFormat);
    record.Year = yearNumber;
    record.Month = monthNumber;
    // From the 1st, one day less than the month's length: February 2016 has 29 days, so 28 are
    // added.
    record.MonthEnd = DateToDayNumber(first.addDays(first.daysInMonth() - 1)) + lastMoment;
    return record;
}

} // namespace

void TxzDirs::Scan(const QString &root)
{
    dirs.clear();
    TFileList years;
    // The mask only narrows the listing; NumberInRange decides what counts as a year.
    years.AddFullFilesInPathMask(root, QStringLiteral("2*."), false, faDirectory);
    for (int y = 0; y < years.Count(); ++y) {
        const TOneFileInfo &year = years.Info(y);
        const int yearNumber = NumberInRange(year.Name, 2010, 2060);
        if (yearNumber == 0)
            continue;
        TFileList months;
        // Two masks cover "01" to "09" and "10" to "12". A folder "3" without its zero matches
        // neither.
        months.AddFullFilesInPathMask(years.Strings(y), QStringLiteral("0*."), false, faDirectory);
        months.AddFullFilesInPathMask(years.Strings(y), QStringLiteral("1*."), false, faDirectory);
        for (int m = 0; m < months.Count(); ++m) {
            const int monthNumber = NumberInRange(months.Info(m).Name, 1, 12);
            if (monthNumber != 0)
                dirs.append(MonthRecord(year, yearNumber, months.Info(m), monthNumber));
        }
    }
}

int TxzDirs::IndexOfKey(const QString &key) const
{
    const auto found = std::find_if(dirs.cbegin(), dirs.cend(),
                                    [&key](const TxzDirsRecord &dir) { return dir.Key == key; });
    return found == dirs.cend() ? 0 : int(found - dirs.cbegin());
}

int TxzDirs::IndexOfCaption(const QString &caption) const
{
    const auto found = std::find_if(dirs.cbegin(), dirs.cend(), [&caption](const TxzDirsRecord &dir) {
        return dir.Caption == caption;
    });
    return found == dirs.cend() ? 0 : int(found - dirs.cbegin());
}

QString TxzDirs::KeyOfCaption(const QString &caption) const
{
    // An unknown caption gives the key of the first record. An empty index has no record 0, hence
    // the test.
    return dirs.isEmpty() ? QString() : dirs.at(IndexOfCaption(caption)).Key;
}

QStringList TxzDirs::KeysNewestFirst() const
{
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QStringList keys;
    for (const TxzDirsRecord &dir : dirs)
        keys.append(dir.Key);
    std::sort(keys.begin(), keys.end(), collator);
    // unique only drops neighbours, so it needs the sort before it and the same collator, under
    // which equal keys stand together.
    keys.erase(std::unique(keys.begin(), keys.end(),
                           [&collator](const QString &a, const QString &b) {
                               return collator.compare(a, b) == 0;
                           }),
               keys.end());
    // Ascending order puts "2015\09" before "2015\10"; reversed, the newest month leads.
    std::reverse(keys.begin(), keys.end());
    return keys;
}

void TxzDirs::FillCaptions(QStringList &list) const
{
    list.clear();
    // These keys come from dirs itself, so IndexOfKey finds each one and its 0 for "none" cannot
    // mislead here.
    for (const QString &key : KeysNewestFirst())
        list.append(dirs.at(IndexOfKey(key)).Caption);
}
