// The day's gross turnover for the month at a glance: the hourly report's gross
// amounts where the month has that report, else the functions report's gross-sales
// line whatever the register calls it; the month read already and the months
// compared read from a small store.
#include "reports/GrossTurnover.h"

#include "CardFixtures.h"
#include "TestSupport.h"

#include "program/RunSettings.h"
#include "reports/MonthWorkbook.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zolen;

using cardFixtures::csvReport;
using cardFixtures::ItemLine;
using cardFixtures::textReport;
using testSupport::writeFile;

namespace {

// The functions report of a model-4 day: gross sales, then the lines after it.
QByteArray functionsOfDay(const QDate &day, const QString &gross)
{
    return csvReport(1, day, {{"0000", "CA BRUT     ", "12", gross}, {"0001", "CA NET      ", "12", "1.00"},
                              {"0002", "TVA21%      ", "9", "0.50"}});
}

// A model-4 hourly report: the gross amount is the seventh field.
QByteArray hoursOfDay(const QDate &day, const QStringList &grossAmounts)
{
    QByteArray bytes = csvReport(9, day, {});
    for (int i = 0; i < grossAmounts.size(); ++i)
        bytes += QStringLiteral("\"%1-%2\",\"\",\"\",\"1\",\"1.00\",\"2\",\"%3\"\r\n")
                     .arg(10 + i).arg(11 + i).arg(grossAmounts.at(i)).toLatin1();
    return bytes;
}

QStringList figuresOf(const MonthTurnover &turnover)
{
    QStringList figures;
    for (const DayTurnover &day : turnover.days)
        figures << dateToShortText(day.day) + "=" + QString::number(day.amount);
    return figures;
}

class GrossTurnoverTest : public ::testing::Test {
protected:
    QString month(const QString &name) { return dir.filePath("DataXZ/" + name); }
    void put(const QString &path, const QByteArray &bytes) { writeFile(month(path), bytes); }
    QTemporaryDir dir;
};

TEST_F(GrossTurnoverTest, MonthReadAndMonthsComparedFromTheStore)
{
    // March 2024 shown; February 2024 and March 2023 compared.
    put("2024/03/Z001_01.CSV", functionsOfDay({2024, 3, 1}, "100.50"));
    put("2024/03/Z001_02.CSV", functionsOfDay({2024, 3, 2}, "1,200.25"));
    put("2024/03/Z004_02.CSV", csvReport(4, {2024, 3, 2}, {{"0001", "JUPILER", "2", "3.00"}}));
    put("2024/03/Z004_05.CSV", csvReport(4, {2024, 3, 5}, {{"0001", "JUPILER", "2", "3.00"}}));
    put("2024/03/Z001_05.CSV", functionsOfDay({2024, 3, 5}, "-10.00")); // a day of refunds
    put("2024/02/Z001_29.CSV", functionsOfDay({2024, 2, 29}, "400.00"));
    put("2024/02/Z001_01.CSV", functionsOfDay({2024, 2, 1}, "600.00"));
    put("2023/03/Z001_31.CSV", functionsOfDay({2023, 3, 31}, "1,290.75"));
    put("2023/03/Z005_31.CSV", csvReport(5, {2023, 3, 31}, {{"0001", "BIERES", "2", "3.00"}}));

    RunSettings settings;
    settings.model = 4;
    ReportTables tables;
    readMonth(tables, month("2024/03"), settings);
    const MonthTurnover shown = grossTurnoverOf(tables);
    EXPECT_EQ(shown.source, TurnoverSource::FunctionsReport);
    EXPECT_EQ(shown.lineName, "CA BRUT");
    EXPECT_EQ(figuresOf(shown), QStringList({"01-03-24=100.5", "02-03-24=1200.25", "05-03-24=-10"}));
    EXPECT_DOUBLE_EQ(shown.total, 1290.75);

    const MonthTurnover previous = readGrossTurnover(month("2024/02"), 4, false);
    EXPECT_EQ(figuresOf(previous), QStringList({"01-02-24=600", "29-02-24=400"}));
    EXPECT_DOUBLE_EQ(previous.total, 1000);
    const MonthTurnover yearBefore = readGrossTurnover(month("2023/03"), 4, false);
    EXPECT_EQ(figuresOf(yearBefore), QStringList({"31-03-23=1290.75"}));

    EXPECT_DOUBLE_EQ(percentChange(shown.total, previous.total).value(), 29.075);
    EXPECT_DOUBLE_EQ(percentChange(shown.total, yearBefore.total).value(), 0);
    EXPECT_DOUBLE_EQ(percentChange(-5, -10).value(), 50);
    EXPECT_FALSE(percentChange(shown.total, 0).has_value());

    const MonthTurnover none = readGrossTurnover(month("2024/01"), 4, false); // not in the store
    EXPECT_EQ(none.source, TurnoverSource::None);
    EXPECT_TRUE(none.days.empty());
}

TEST_F(GrossTurnoverTest, SourceByTheReportsTheRegisterWrites)
{
    const QDate first(2024, 3, 1), second(2024, 3, 2);
    // CSV registers with the hourly report: its gross amounts, summed over the day's slots.
    put("hourly/Z001_01.CSV", functionsOfDay(first, "999.00"));
    put("hourly/Z009_01.CSV", hoursOfDay(first, {"10.00", "20.50", "0.25"}));
    put("hourly/Z009_02.CSV", hoursOfDay(second, {"5.00"}));
    // Spreadsheet registers: converted files, the label is the key; gross not first.
    put("sheet/XZ0001-1.CSV", "01/03/2024\r\n1\r\nANNULATION,1,-3.00\r\nBRUTO OMZET,20,250.00\r\nNETTO,20,230.00\r\n");
    put("sheet/XZ0002-1.CSV", "02/03/2024\r\n1\r\nBRUTO OMZET,5,50.00\r\n");
    // Text registers: the functions report in the register's language.
    put("text/Z001_01.TXT", textReport(1, first, {{"1", "BRUTTOUMSATZ", "3", "75.00"}, {"2", "NETTO", "3", "70.00"}}));
    put("nogross/Z001_01.CSV", csvReport(1, first, {{"0001", "CA NET", "1", "5.00"}}));

    const struct {
        const char *folder;
        int model;
        TurnoverSource source;
        const char *lineName;
        QStringList figures;
    } cases[] = {
        {"hourly", 4, TurnoverSource::HourlyReport, "", {"01-03-24=30.75", "02-03-24=5"}},
        {"sheet", 5, TurnoverSource::FunctionsReport, "BRUTO OMZET", {"01-03-24=250", "02-03-24=50"}},
        {"text", 1, TurnoverSource::FunctionsReport, "BRUTTOUMSATZ", {"01-03-24=75"}},
        {"nogross", 4, TurnoverSource::None, "", {}},
    };
    for (const auto &c : cases) {
        const MonthTurnover turnover = readGrossTurnover(month(c.folder), c.model, false);
        EXPECT_EQ(turnover.source, c.source) << c.folder;
        EXPECT_EQ(turnover.lineName, c.lineName) << c.folder;
        EXPECT_EQ(figuresOf(turnover), c.figures) << c.folder;
    }
}

} // namespace
