#pragma once
// The hourly report: net and gross counts and amounts per time slot and per day.
#include "reports/zolUdata.h"

class TdataHor : public TdataByDay {
public:
    TdataHor() : TdataByDay(4) {}

    // kind 1 net amount, 2 net count, 3 gross amount, 4 gross count; 0 otherwise.
    double HourValue(int kind, int day, const QString &key);

    void ParseLine(const QString &line, TaFile &file) override;
    void Clear() override;
    void WriteSheet(Workbook &book, const QString &caption, int first, int last) override;

private:
    TkeyIds Ids;
};
