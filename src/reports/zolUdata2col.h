#pragma once
// Two-column reports (functions, transactions, PLU, departments, groups, EAN):
// count and amount per item and per day.
#include "reports/zolUdata.h"

class Tdata2col : public TdataByDay {
public:
    Tdata2col() : TdataByDay(2) {}

    double Quantity(int day, const QString &key);
    double Amount(int day, const QString &key);

    void ParseLine(const QString &line, TaFile &file) override;
    void Clear() override;
    void WriteSheet(Workbook &book, const QString &caption, int first, int last) override;

private:
    enum Measure { QuantityOf, AmountOf };
    TkeyIds Ids;
};
