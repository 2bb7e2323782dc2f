#pragma once
// Two-column reports (functions, transactions, PLU, departments, groups, EAN):
// count and amount per item and per day.
#include "ReportTable.h"

namespace zolen {

class ItemDayTable : public DayTable {
public:
    ItemDayTable() : DayTable(2) {}

    double quantityOn(int day, const QString &key);
    double amountOn(int day, const QString &key);

    bool splitLine(QStringView line, const ReportFile &file, bool allLines, LineReading reading,
                   LineFigures &figures) const override;
    void addLine(const LineFigures &figures, int position) override;
    void clear() override;
    void writeSheet(Workbook &book, const QString &caption, int first, int last,
                    const RunSettings &settings) override;

private:
    enum Measure { QuantityOf, AmountOf };
    RowKeys rowKeys{&rowLabels};
};

} // namespace zolen
