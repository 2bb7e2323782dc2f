#include "JournalList.h"

#include "program/RegisterModels.h"
#include "text/FileList.h"
#include "text/TextHelpers.h"

#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace zolen {

namespace {

bool isSpreadsheetModel(int model)
{
    return modelFamily(model) == ModelFamily::SpreadsheetFiles;
}

// A field of the name that must be all decimal digits.
int numberAt(const QString &name, int start, int length, bool &ok)
{
    const QString digits = name.mid(start, length);
    ok = ok && digits.size() == length && isAllDigits(digits);
    return ok ? digits.toInt() : 0;
}

} // namespace

QDate JournalList::dateOfName(const QString &name, int model)
{
    bool ok = true;
    if (isSpreadsheetModel(model)) {
        const int day = numberAt(name, 1, 2, ok);
        const int month = numberAt(name, 3, 2, ok);
        const int year = numberAt(name, 5, 4, ok);
        return ok ? QDate(year, month, day) : QDate();
    }
    const int day = numberAt(name, 2, 2, ok);
    const int month = numberAt(name, 4, 2, ok);
    const int year = numberAt(name, 6, 2, ok);
    return ok ? QDate(2000 + year, month, day) : QDate();
}

QString JournalList::itemText(double date, int model)
{
    const QDate day = dayNumberToDate(date);
    if (!day.isValid() || day.year() < 1 || day.year() > 9999)
        return QStringLiteral("?");
    QString text = dateToShortDayText(date);
    switch (model) {
    case 1: case 2: case 3: case 6:
        text += QStringLiteral(" 00:00"); // the entries carry no time of day
        break;
    default:
        break;
    }
    return text;
}

void JournalList::scan(const QString &folder, int model)
{
    entries.clear();
    FileList files;
    files.addMatching(folder, journalMaskOf(model), false, plainFiles, FileSizes::NotWanted);
    for (int i = 0; i < files.count(); ++i) {
        const QDate date = dateOfName(files.entryAt(i).name, model);
        if (date.isValid())
            entries.append({files.entryAt(i).name, files.pathAt(i), double(dateToDayNumber(date))});
    }
    // This exchange order decides where journals of the same day end up. Without two
    // journals of a day any sort gives the same list, and a plain one spares the
    // exchange's square of a store of years.
    std::vector<double> days(size_t(entries.size()));
    std::transform(entries.cbegin(), entries.cend(), days.begin(), [](const JournalEntry &entry) { return entry.date; });
    std::sort(days.begin(), days.end());
    if (std::adjacent_find(days.cbegin(), days.cend()) == days.cend()) {
        std::sort(entries.begin(), entries.end(),
                  [](const JournalEntry &a, const JournalEntry &b) { return a.date > b.date; });
        return;
    }
    for (qsizetype p = 0; p < entries.size(); ++p)
        for (qsizetype i = 0; i < entries.size(); ++i)
            if (entries.at(i).date < entries.at(p).date)
                entries.swapItemsAt(i, p);
}

int JournalList::indexOfName(const QString &name) const
{
    // The store may hold names that differ only in letter case: each is its own journal.
    for (int i = 0; i < count(); ++i)
        if (entries.at(i).name == name)
            return i;
    for (int i = 0; i < count(); ++i)
        if (entries.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace zolen
