#pragma once
// The cashier report: count and amount per (cashier, item) pair and per day.
#include "ReportTable.h"

namespace zolen {

class CashierTable : public DayTable {
public:
    KeyedList monthItems;  // item key -> the same text, every item of the month

    CashierTable() : DayTable(2) {}

    // The pair key is the cashier key followed directly by the item key.
    double quantityOn(int day, const QString &pairKey);
    double amountOn(int day, const QString &pairKey);

    bool splitLine(QStringView line, const ReportFile &file, bool allLines, LineReading reading,
                   LineFigures &figures) const override;
    void addLine(const LineFigures &figures, int position) override;
    void clear() override;
    void writeSheet(Workbook &book, const QString &caption, int first, int last,
                    const RunSettings &settings) override;

private:
    enum Measure { QuantityOf, AmountOf };
    RowKeys cashierKeys{&rowLabels};
    RowKeys itemKeys{&monthItems};
    RowKeys pairKeys;
};

} // namespace zolen
