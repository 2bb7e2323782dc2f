#pragma once
// The cashier report: count and amount per (cashier, item) pair and per day.
#include "reports/zolUdata.h"

class TdataCai : public Tdata {
public:
    TutiDbaseList Items;  // item key -> the same text, every item of the month

    TdataCai() : Days(2) {}

    int FindDay(int day) const { return Days.FindDay(day); }
    int DaySlot(int day) { return Days.DaySlot(day); }
    // The pair key is the cashier key followed directly by the item key.
    double Quantity(int day, const QString &pairKey);
    double Amount(int day, const QString &pairKey);

    void ParseLine(const QString &line, TaFile &file) override;
    void Clear() override;
    void WidenFirstDay(int &day) const override { Days.WidenFirstDay(day); }
    void WidenLastDay(int &day) const override { Days.WidenLastDay(day); }
    void WriteSheet(Workbook &book, const QString &caption, int first, int last) override;

private:
    enum Measure { QuantityOf, AmountOf };
    TdaySums Days;
    TkeyIds CashierIds, ItemIds, PairIds;
};
