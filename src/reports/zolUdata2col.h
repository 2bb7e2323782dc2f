#pragma once
// Two-column reports (functions, transactions, PLU, departments, groups, EAN):
// count and amount per item and per day.
#include "reports/zolUdata.h"

class Tdata2col : public Tdata {
public:
    Tdata2col() : Days(2) {}

    int FindDay(int day) const { return Days.FindDay(day); }
    int DaySlot(int day) { return Days.DaySlot(day); }
    double Quantity(int day, const QString &key);
    double Amount(int day, const QString &key);

    void ParseLine(const QString &line, TaFile &file) override;
    void Clear() override;
    void WidenFirstDay(int &day) const override { Days.WidenFirstDay(day); }
    void WidenLastDay(int &day) const override { Days.WidenLastDay(day); }
    void WriteSheet(Workbook &book, const QString &caption, int first, int last) override;

private:
    enum Measure { QuantityOf, AmountOf };
    TdaySums Days;
    TkeyIds Ids;
};
