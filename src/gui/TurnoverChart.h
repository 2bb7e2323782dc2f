#pragma once
// The month at a glance: each day's gross turnover as a bar, the previous month's
// days as a line, and the month's total against the previous month and the same
// month a year earlier. Says which report's figure it shows.
#include "reports/GrossTurnover.h"

#include <QDate>
#include <QWidget>

class QLabel;

namespace zolen {

// What the chart shows: the month read, and the months compared (empty when the
// store does not hold them).
struct TurnoverFigures {
    QDate month;  // any day of the month shown
    MonthTurnover shown;
    MonthTurnover previous;
    MonthTurnover yearBefore;
};

class TurnoverChart : public QWidget {
    Q_OBJECT
public:
    explicit TurnoverChart(const TurnoverFigures &figures, QWidget *parent = nullptr);
    // The text of the day under the pointer ("DD-MM-YY: amount"), empty for none.
    static QString dayTip(const QDate &day, double amount);

private:
    QLabel *summary;
};

} // namespace zolen
