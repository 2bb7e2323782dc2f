#pragma once
// The hourly report: net and gross counts and amounts per time slot and per day.
#include "reports/zolUdata.h"

class TdataHor : public Tdata {
public:
    TdataHor() : Days(4) {}

    int FindDay(int day) const { return Days.FindDay(day); }
    int DaySlot(int day) { return Days.DaySlot(day); }
    // kind 1 net amount, 2 net count, 3 gross amount, 4 gross count; 0 otherwise.
    double HourValue(int kind, int day, const QString &key);

    void ParseLine(const QString &line, TaFile &file) override;
    void Clear() override;
    void WidenFirstDay(int &day) const override { Days.WidenFirstDay(day); }
    void WidenLastDay(int &day) const override { Days.WidenLastDay(day); }
    void WriteSheet(Workbook &book, const QString &caption, int first, int last) override;

private:
    TdaySums Days;  // measures in HourValue order, from 0
    TkeyIds Ids;
};
