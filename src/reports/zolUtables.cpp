#include "zolUtables.h"
#include <QDate>
#include <climits>

namespace {

int Today()
{
    return DateToDayNumber(QDate::currentDate());
}

} // namespace

Tdata *TreportTables::TableOf(int reportNo)
{
    switch (reportNo) {
    case 1: return &tblFonctions;
    case 2: return &tblTransactions;
    case 4: return &tblPlu;
    case 5: return &tblDepartements;
    case 6: return &tblGroupes;
    case 9: return &tblHoraire;
    case 11: return &tblCaissiers;
    case 16: return &tblEan;
    default: return nullptr;
    }
}

void TreportTables::ClearTables()
{
    for (Tdata *table : Tables)
        table->Clear();
}

// Widening starts from the far ends of the integers, not from today: a month
// older than the 5000 days would otherwise reach up to today - 5000.
int TreportTables::FirstDay() const
{
    int day = INT_MAX;
    for (const Tdata *table : Tables)
        table->WidenFirstDay(day);
    return day == INT_MAX ? Today() + 5000 : day;
}

int TreportTables::LastDay() const
{
    int day = INT_MIN;
    for (const Tdata *table : Tables)
        table->WidenLastDay(day);
    return day == INT_MIN ? Today() - 5000 : day;
}
