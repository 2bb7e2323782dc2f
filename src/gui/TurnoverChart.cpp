/*
 * Turns the figures of one month into a block of text lines above a chart of bars and a line. The
 * constructor does the whole work once from the figures it is handed; afterwards hovering a bar
 * shows or hides its day's tip. A day stands at its number less one in the list of bars, on the
 * category axis and in the points of the line, so the three must keep the same offset. Whether a
 * month has figures is decided by its source, not by its total.
 */
#include "TurnoverChart.h"

#include "text/TextHelpers.h"
#include "text/Translate.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

namespace zolen {

namespace {

QString amountText(double amount)
{
    return QLocale().toString(amount, 'f', 2);
}

// "1 290,75 (+29,1 %)", or the total alone when the earlier total is 0.
QString totalWithChange(double total, double earlier)
{
    const std::optional<double> change = percentChange(total, earlier);
    QString text = amountText(earlier);
    // Without a change the earlier total stands alone. The locale writes a minus sign itself, so a
    // plus is added for a rise: in a French locale 29.1 gives "+29,1 %" and -12.5 gives "-12,5 %".
    if (change)
        text = fillFormat(QStringLiteral("%s (%s)"),
                          {text, (*change > 0 ? QStringLiteral("+") : QString()) + QLocale().toString(*change, 'f', 1)
                                     + QStringLiteral(" %")});
    return text;
}

// format: a text with %s for the earlier total and its change; none: the text for no figures.
QString comparisonLine(const QString &format, const QString &none, const MonthTurnover &earlier, double total)
{
    // The source is asked, not the total: a month whose figures add up to 0 still gets its line
    // with that total.
    if (earlier.source == TurnoverSource::None)
        return none;
    return fillFormat(format, {totalWithChange(total, earlier.total)});
}

QString sourceLine(const MonthTurnover &month)
{
    // With no default label, a compiler can warn when a source is added without a text here.
    switch (month.source) {
    case TurnoverSource::HourlyReport:
        return translate("Chiffre d'affaires brut par jour (rapport horaire)");
    case TurnoverSource::FunctionsReport:
        return fillFormat(translate("Chiffre d'affaires brut par jour (ligne %s du rapport des fonctions)"),
                          {month.lineName});
    case TurnoverSource::None:
        break;
    }
    return translate("Aucun chiffre d'affaires brut dans les rapports de ce mois");
}

// The figure of each day of the month (0 for a day without one), day 1 first, over
// dayCount days.
QList<double> byDayOfMonth(const MonthTurnover &turnover, const QDate &month, int dayCount)
{
    QList<double> days(dayCount, 0.0);
    for (const DayTurnover &day : turnover.days) {
        const QDate date = dayNumberToDate(day.day);
        // Skipping the days of other months keeps the index inside the list, provided dayCount
        // covers the whole month: the 31st goes to index 30. Several entries for one day add up.
        if (date.year() == month.year() && date.month() == month.month())
            days[date.day() - 1] += day.amount;
    }
    return days;
}

} // namespace

QString TurnoverChart::dayTip(const QDate &day, double amount)
{
    // The date has a fixed form while the amount follows the locale: 5 March 2026 with 1290.75
    // gives "05-03-26: 1 290,75" in a French one.
    return day.toString(QStringLiteral("dd-MM-yy")) + QStringLiteral(": ") + amountText(amount);
}

TurnoverChart::TurnoverChart(const TurnoverFigures &figures, QWidget *parent) : QWidget(parent)
{
    setProperty("tag", 99); // its texts are made in the chosen language
    // Taken back to the 1st because the tips count from here: bar 0 plus no days must be day 1,
    // whatever day the figures came with.
    const QDate month(figures.month.year(), figures.month.month(), 1);
    const QDate previousMonth = month.addMonths(-1);
    summary = new QLabel(this);
    summary->setObjectName("lblTurnover");
    // The translation walk goes into a widget of this class whatever its own tag, so the label
    // needs one too, or its finished text would be looked up again.
    summary->setProperty("tag", 99);
    // Names taken from reports are shown as they are, even if they hold characters that look like
    // markup.
    summary->setTextFormat(Qt::PlainText);
    summary->setText(sourceLine(figures.shown) + QLatin1Char('\n')
                     + fillFormat(translate("Total du mois: %s"), {amountText(figures.shown.total)}) + QLatin1Char('\n')
                     + comparisonLine(translate("Mois précédent: %s"), translate("Mois précédent: aucune donnée"),
                                      figures.previous, figures.shown.total)
                     + QLatin1Char('\n')
                     + comparisonLine(translate("Même mois un an plus tôt: %s"),
                                      translate("Même mois un an plus tôt: aucune donnée"), figures.yearBefore,
                                      figures.shown.total));

    // Days 1 to 31 when either month has a 31st, so that no day of the line is lost.
    const int dayCount = qMax(month.daysInMonth(), previousMonth.daysInMonth());
    // In a February of 28 days after January the list has 31 entries; the last three stay 0 and
    // serve the line of the month before.
    const QList<double> shownDays = byDayOfMonth(figures.shown, month, dayCount);
    auto *bars = new QBarSet(QLocale().standaloneMonthName(month.month()) + QLatin1Char(' ')
                             + QString::number(month.year()));
    bars->append(shownDays);
    auto *barSeries = new QBarSeries;
    barSeries->append(bars);
    // The month and its amounts are captured by value, as hovering happens long after the
    // constructor has returned. The index counts from 0, and a bar past the month's end gets no
    // tip: index 28 in a 28-day February would name 1 March.
    connect(bars, &QBarSet::hovered, this, [month, shownDays](bool over, int index) {
        if (over && index < month.daysInMonth())
            QToolTip::showText(QCursor::pos(), dayTip(month.addDays(index), shownDays.value(index)));
        else
            QToolTip::hideText();
    });

    auto *chart = new QChart;
    chart->addSeries(barSeries);
    QStringList dayNumbers;
    for (int day = 1; day <= shownDays.size(); ++day)
        dayNumbers << QString::number(day);
    auto *days = new QBarCategoryAxis;
    days->append(dayNumbers);
    auto *amounts = new QValueAxis;
    amounts->setLabelFormat(QStringLiteral("%.0f"));
    // A series and an axis must both belong to the chart before attachAxis can join them, here and
    // for the line below.
    chart->addAxis(days, Qt::AlignBottom);
    chart->addAxis(amounts, Qt::AlignLeft);
    barSeries->attachAxis(days);
    barSeries->attachAxis(amounts);
    if (figures.previous.source != TurnoverSource::None) {
        auto *line = new QLineSeries;
        line->setName(QLocale().standaloneMonthName(previousMonth.month()) + QLatin1Char(' ')
                      + QString::number(previousMonth.year()));
        // Only the days that have figures: a day missing from the store is no day of 0.
        for (const DayTurnover &day : figures.previous.days) {
            // Day 1 has x 0, the middle of the first category, so that each point stands over the
            // bar of the same day number.
            const QDate date = dayNumberToDate(day.day);
            if (date.year() == previousMonth.year() && date.month() == previousMonth.month())
                line->append(date.day() - 1, day.amount);
        }
        chart->addSeries(line);
        line->attachAxis(days);
        line->attachAxis(amounts);
    }
    // Rounds the range the axis has at this moment, so it comes after the series are attached; a
    // later change of range would not be rounded again.
    amounts->applyNiceNumbers();
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto *view = new QChartView(chart, this);
    view->setObjectName("chartTurnover");
    view->setRenderHint(QPainter::Antialiasing);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(summary);
    // The stretch gives the spare height to the chart, not to the text.
    layout->addWidget(view, 1);
}

} // namespace zolen
