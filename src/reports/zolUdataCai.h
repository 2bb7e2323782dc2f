#pragma once
// The cashier report: count and amount per (cashier, item) pair and per day.
#include "reports/zolUdata.h"

class TdataCai : public TdataByDay {
public:
    TutiDbaseList Items;  // item key -> the same text, every item of the month

    TdataCai() : TdataByDay(2) {}

    // The pair key is the cashier key followed directly by the item key.
    double Quantity(int day, const QString &pairKey);
    double Amount(int day, const QString &pairKey);

    void ParseLine(const QString &line, TaFile &file) override;
    void Clear() override;
    void WriteSheet(Workbook &book, const QString &caption, int first, int last) override;

private:
    enum Measure { QuantityOf, AmountOf };
    TkeyIds CashierIds, ItemIds, PairIds;
};
