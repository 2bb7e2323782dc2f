#pragma once
// The eight report tables into which a month's report files are read.
#include "reports/zolUdata2col.h"
#include "reports/zolUdataCai.h"
#include "reports/zolUdataHor.h"

class TreportTables {
public:
    Tdata2col tblFonctions;     // report 1
    Tdata2col tblTransactions;  // report 2
    Tdata2col tblPlu;           // report 4
    Tdata2col tblDepartements;  // report 5
    Tdata2col tblGroupes;       // report 6
    TdataHor tblHoraire;        // report 9
    TdataCai tblCaissiers;      // report 11
    Tdata2col tblEan;           // report 16

    // Every table in the order above, which is also the order of the sheets.
    Tdata *const Tables[8] = {&tblFonctions, &tblTransactions, &tblPlu, &tblDepartements,
                              &tblGroupes,   &tblHoraire,      &tblCaissiers, &tblEan};

    // The table fed by a report number; none for the other numbers.
    Tdata *TableOf(int reportNo);
    void ClearTables();
    // The earliest and latest day of data over all tables. With no data at
    // all, 5000 days after and before today, so that the range is empty.
    int FirstDay() const;
    int LastDay() const;
};
