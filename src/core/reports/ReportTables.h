#pragma once
// The eight report tables into which a month's report files are read.
#include "CashierTable.h"
#include "HourlyTable.h"
#include "ItemDayTable.h"

namespace zolen {

class ReportTables {
public:
    ItemDayTable functions;     // report 1
    ItemDayTable transactions;  // report 2
    ItemDayTable pluItems;           // report 4
    ItemDayTable departments;  // report 5
    ItemDayTable groups;       // report 6
    HourlyTable hours;        // report 9
    CashierTable cashiers;      // report 11
    ItemDayTable eanItems;           // report 16

    // Every table in the order above, which is also the order of the sheets.
    ReportTable *const allTables[8] = {&functions, &transactions, &pluItems, &departments,
                              &groups,   &hours,      &cashiers, &eanItems};

    // The table fed by a report number; none for the other numbers.
    ReportTable *tableOf(int reportNo);
    void clearTables();
    // The earliest and latest day of data over all tables. With no data at
    // all, 5000 days after and before today, so that the range is empty.
    int firstDay() const;
    int lastDay() const;
};

} // namespace zolen
