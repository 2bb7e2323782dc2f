#include "ReportTables.h"

#include <QDate>

#include <climits>

namespace zolen {

namespace {

int today()
{
    return dateToDayNumber(QDate::currentDate());
}

} // namespace

ReportTable *ReportTables::tableOf(int reportNo)
{
    switch (reportNo) {
    case 1: return &functions;
    case 2: return &transactions;
    case 4: return &pluItems;
    case 5: return &departments;
    case 6: return &groups;
    case 9: return &hours;
    case 11: return &cashiers;
    case 16: return &eanItems;
    default: return nullptr;
    }
}

void ReportTables::clearTables()
{
    for (ReportTable *table : allTables)
        table->clear();
}

// Widening starts from the far ends of the integers, not from today: a month
// older than the 5000 days would otherwise reach up to today - 5000.
int ReportTables::firstDay() const
{
    int day = INT_MAX;
    for (const ReportTable *table : allTables)
        table->widenFirstDay(day);
    return day == INT_MAX ? today() + 5000 : day;
}

int ReportTables::lastDay() const
{
    int day = INT_MIN;
    for (const ReportTable *table : allTables)
        table->widenLastDay(day);
    return day == INT_MIN ? today() - 5000 : day;
}

} // namespace zolen
