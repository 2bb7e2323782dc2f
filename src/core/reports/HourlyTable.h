#pragma once
// The hourly report: net and gross counts and amounts per time slot and per day.
#include "ReportTable.h"

namespace zolen {

class HourlyTable : public DayTable {
public:
    HourlyTable() : DayTable(4) {}

    // kind 1 net amount, 2 net count, 3 gross amount, 4 gross count; 0 otherwise.
    double hourValue(int kind, int day, const QString &key);

    bool splitLine(QStringView line, const ReportFile &file, bool allLines, LineReading reading,
                   LineFigures &figures) const override;
    void addLine(const LineFigures &figures, int position) override;
    void clear() override;
    void writeSheet(Workbook &book, const QString &caption, int first, int last,
                    const RunSettings &settings) override;

private:
    RowKeys rowKeys{&rowLabels};
};

} // namespace zolen
