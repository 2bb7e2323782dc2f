// The sample files of a demonstration: their layout on disk, their exact
// forms, and their figures read back through the report reader and the month
// assembly, which must agree with the sales drawn.
#include "demo/DemoDataGenerator.h"

#include "CardFixtures.h"
#include "TestSupport.h"

#include "program/RegisterModels.h"
#include "program/RunSettings.h"
#include "reports/MonthWorkbook.h"
#include "reports/ReportFile.h"
#include "text/TextFiles.h"
#include "text/TextHelpers.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <map>

using namespace zolen;

using cardFixtures::filesBelow;
using testSupport::errorMessageOf;
using testSupport::readFile;
using testSupport::ScopedLocale;
using zolen::DemoDataGenerator;
using zolen::sampleArticles;

namespace {

// Drives a demo data generator into a temporary folder and checks what lands on disk, first as
// exact paths and bytes, then as figures read back through csvField and readMonth. The fixture
// swaps the generator's quantity source for a predictable one and records each value in drawn, so
// a test can recompute the expected amounts from drawn and sampleArticles. Draws follow article
// order within a day and day order within a run, which is what makes indexing into drawn
// meaningful. Tests that install another draw leave drawn empty and rely on constants instead.
class DemoDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so nothing is generated without a
        // usable temporary folder.
        ASSERT_TRUE(home.isValid());
        // Only readMonth takes these settings; the generator is never given them.
        settings.model = 4;
        // Quantities 1, 2, ... 10, 1, ... so that every value and a 10 occur, all recorded.
        generator.setQuantityDraw([this] {
            // The size is read before the push: the 1st draw gives 0 % 10 + 1 = 1, the 10th gives
            // 9 % 10 + 1 = 10, and the 11th starts again at 1.
            drawn.push_back(int(drawn.size() % 10) + 1);
            return drawn.back();
        });
    }

    // The path is relative to the French card folder; an empty path gives the folder itself with
    // its trailing slash.
    QString card(const QString &path) const { return home.filePath("CASIO/SE3000/XZ-FR/" + path); }
    QStringList lines(const QString &path) const { return ansiToLines(readFile(card(path))); }
    // Field n (from 1) of every line from the first data line of a report.
    static QStringList dataFields(const QStringList &report, int n)
    {
        QStringList fields;
        // Ten lines come before the data: eight header lines, a blank one and the column titles,
        // at indexes 0 to 9. A shorter report yields an empty list, so callers compare with
        // expected values or check the line count elsewhere.
        for (qsizetype i = 10; i < report.size(); ++i)
            fields << csvField(report[i], 4, n);
        return fields;
    }

    // Must stay declared before generator, whose initializer calls home.path(); members are built
    // in declaration order.
    QTemporaryDir home;
    RunSettings settings;
    DemoDataGenerator generator{home.path(), "FR"};
    std::vector<int> drawn;
};

TEST_F(DemoDataTest, OneDayWritesThreeReportsInItsMonthAndTheJournalInTheLanguageFolder)
{
    generator.generateDay(QDate(2011, 3, 15));
    EXPECT_EQ(filesBelow(home.path()),
              (QStringList{"CASIO/SE3000/XZ-FR/2011/03/Z001_15.CSV", "CASIO/SE3000/XZ-FR/2011/03/Z004_15.CSV",
                           "CASIO/SE3000/XZ-FR/2011/03/Z005_15.CSV", "CASIO/SE3000/XZ-FR/EJ150311.TXT"}));
    // The journal folder is reported without a trailing separator, so the slash that card("") ends
    // with is cut off before comparing.
    EXPECT_EQ(generator.journalFolder(), QDir::toNativeSeparators(card("").chopped(1)));
    // Ten lines precede the data in each report; then come 15 articles here, 4 function sums in
    // Z001 and 6 departments in Z005.
    EXPECT_EQ(lines("2011/03/Z004_15.CSV").size(), 10 + 15);
    EXPECT_EQ(lines("2011/03/Z001_15.CSV").size(), 10 + 4);
    EXPECT_EQ(lines("2011/03/Z005_15.CSV").size(), 10 + 6);
    // 15 receipts of 5 lines each: date, cashier, article, total and payment.
    EXPECT_EQ(lines("EJ150311.TXT").size(), 75);
}

TEST_F(DemoDataTest, FilesHaveTheRegisterFormsWithCrLfEndings)
{
    // A constant quantity makes the amounts easy to check by hand: 3 x 1.50 = 4.50 for the first
    // article and 3 x 5.50 = 16.50 for the last.
    generator.setQuantityDraw([] { return 3; });
    generator.generateDay(QDate(2011, 3, 15));
    // The spaces inside the quotes are part of the form: labels are filled to 16 characters, while
    // the values have widths of their own. The comparison is on raw bytes, so a changed pad or a
    // bare line feed fails.
    const QByteArray header = "\"MODELE          \",\"                \"\r\n"
                              "\"MACHINE         \",\"MC#01   \"\r\n"
                              "\"RAPPORT         \",\"ARTICLES\"\r\n"
                              "\"FICHIER         \",\"FILE004\"\r\n"
                              "\"MODE            \",\"Z   \"\r\n"
                              "\"COMPTEUR Z      \",\"0004\"\r\n"
                              "\"DATE            \",\"15-03-2011\"\r\n"
                              "\"HEURE           \",\"10:19\"\r\n"
                              "\r\n"
                              "\"ENREGISTREMENT  \",\"DESIGNATION     \",\"QUANTITE/No     \",\"MONTANT         \"\r\n";
    const QByteArray articles = readFile(card("2011/03/Z004_15.CSV"));
    EXPECT_TRUE(articles.startsWith(header + "\"0001\",\"JUPILER     \",\"3\",\"4.50\"\r\n"));
    EXPECT_TRUE(articles.endsWith("\"0015\",\"PIZZA DBL   \",\"3\",\"16.50\"\r\n"));
    EXPECT_TRUE(readFile(card("2011/03/Z001_15.CSV")).contains("\"RAPPORT         \",\"FONC FIXES  \"\r\n"
                                                               "\"FICHIER         \",\"FILE001\"\r\n"));
    EXPECT_TRUE(readFile(card("2011/03/Z005_15.CSV")).contains("\"RAPPORT         \",\"DEPT  \"\r\n"
                                                               "\"FICHIER         \",\"FILE005\"\r\n"));
    // The second "REG" line right after the payment line shows that receipts follow each other
    // without a blank line. Every line here is 24 characters wide.
    EXPECT_TRUE(readFile(card("EJ150311.TXT")).startsWith("REG  15-03-2011 10:18   \r\n"
                                                          "CAISSIER01        000059\r\n"
                                                          " 3 JUPILER          4.50\r\n"
                                                          "   TOTAL            4.50\r\n"
                                                          "   ESPECES          4.50\r\n"
                                                          "REG  15-03-2011 10:18   \r\n"));
    EXPECT_TRUE(readFile(card("EJ150311.TXT")).endsWith("   ESPECES         16.50\r\n"));

    // The sums come in key order, numbered from 0.
    const QStringList functions = lines("2011/03/Z001_15.CSV");
    EXPECT_EQ(dataFields(functions, 1), (QStringList{"0000", "0001", "0002", "0003"}));
    EXPECT_EQ(dataFields(functions, 2), (QStringList{"CA BRUT", "CA NET", "TVA06%", "TVA21%"}));
    EXPECT_EQ(dataFields(lines("2011/03/Z005_15.CSV"), 2),
              (QStringList{"BIERES", "BOIS. CHAUDE", "PIZZA", "RESTO", "SNACK", "SOFT"}));
}

// With a quantity of 10 the two-character quantity column is full, and the amounts gain a digit.
// The gap between name and amount has to shrink so that the receipt line stays 24 characters wide.
TEST_F(DemoDataTest, WideQuantitiesAndLongNamesKeepTheirColumns)
{
    generator.setQuantityDraw([] { return 10; });
    generator.generateDay(QDate(2011, 3, 15));
    const QStringList journal = lines("EJ150311.TXT");
    EXPECT_EQ(journal[2], "10 JUPILER         15.00");
    EXPECT_EQ(journal[13 * 5 + 2], "10 PIZZA HAWAI     55.00");
    EXPECT_TRUE(readFile(card("2011/03/Z004_15.CSV")).contains("\"0014\",\"PIZZA HAWAI \",\"10\",\"55.00\"\r\n"));
}

TEST_F(DemoDataTest, AmountsKeepTheirPointUnderACommaLocale)
{
    // This locale writes decimals with a comma, which would break both the report form and the
    // sums if it reached the files.
    const ScopedLocale belgian(QStringLiteral("fr_BE"));
    generator.generateDay(QDate(2011, 3, 15));
    const QRegularExpression amount(QStringLiteral("^\\d+\\.\\d\\d$"));
    for (const char *report : {"2011/03/Z004_15.CSV", "2011/03/Z001_15.CSV", "2011/03/Z005_15.CSV"})
        for (const QString &field : dataFields(lines(report), 4))
            EXPECT_TRUE(amount.match(field).hasMatch()) << report << " " << field.toStdString();
    // The day's sums go through the regional number texts and must come back whole.
    double gross = 0;
    // The recorded draws for this day are 1 to 10 and then 1 to 5, in the order of sampleArticles,
    // so index n pairs a quantity with its price.
    for (int n = 0; n < 15; ++n)
        gross += drawn[n] * sampleArticles()[n].unitPrice;
    // Line index 10 is the first data line, "CA BRUT", and its fourth field is the amount.
    EXPECT_EQ(csvField(lines("2011/03/Z001_15.CSV")[10], 4, 4), floatToPointText(2, gross));
}

// Across a leap day and a month end, every day lands in its month's folder and
// the month assembly reads back exactly the sales that were drawn.
TEST_F(DemoDataTest, MonthAssemblyReadsBackTheDrawnSales)
{
    std::vector<QDate> days;
    generator.generateDays(QDate(2024, 2, 27), QDate(2024, 3, 2), [&](const QDate &day) { days.push_back(day); });
    ASSERT_EQ(days.size(), 5u);
    EXPECT_EQ(days[2], QDate(2024, 2, 29));
    // One draw per article per day. The indexing by d * 15 + n below depends on this count.
    ASSERT_EQ(drawn.size(), 5u * 15);
    // Three reports a day: 3 days in February give 9 files and 2 days in March give 6. The
    // journals lie outside the month folders and are not counted.
    EXPECT_EQ(filesBelow(card("2024/02")).size(), 9);
    EXPECT_EQ(filesBelow(card("2024/03")).size(), 6);

    // The same tables take both months in turn, so figures left over from February would show up
    // in the March checks.
    ReportTables tables;
    for (const char *month : {"2024/02", "2024/03"}) {
        readMonth(tables, card(month), settings);
        for (size_t d = 0; d < days.size(); ++d) {
            const int day = dateToDayNumber(days[d]);
            // days covers both months, but the tables hold one at a time; days outside the loaded
            // range are checked on the other pass.
            if (day < tables.firstDay() || day > tables.lastDay())
                continue;
            SCOPED_TRACE(days[d].toString(Qt::ISODate).toStdString());
            double quantity = 0, amount = 0;
            std::map<QString, double> departmentQuantity, departmentAmount;
            std::map<QString, double> vatQuantity;
            for (int n = 0; n < 15; ++n) {
                const auto &article = sampleArticles()[n];
                // For example, 29 February is d = 2, so its fourth article (n = 3) is draw 33,
                // with the quantity 33 % 10 + 1 = 4.
                const int q = drawn[d * 15 + n];
                // Article keys count from "0001", unlike the function and department keys, which
                // count from "0000".
                const QString key = padLeft(QString::number(n + 1), '0', 4);
                EXPECT_EQ(tables.pluItems.quantityOn(day, key), q);
                EXPECT_NEAR(tables.pluItems.amountOn(day, key), q * article.unitPrice, 1e-9);
                quantity += q;
                amount += q * article.unitPrice;
                departmentQuantity[article.department] += q;
                departmentAmount[article.department] += q * article.unitPrice;
                vatQuantity[article.vatClass] += q;
            }
            // "CA BRUT" and "CA NET" count the day's total; the two VAT counts add up to it.
            EXPECT_EQ(tables.functions.quantityOn(day, "0000"), quantity);
            EXPECT_EQ(tables.functions.quantityOn(day, "0001"), quantity);
            EXPECT_EQ(tables.functions.quantityOn(day, "0002"), vatQuantity["TVA06%"]);
            EXPECT_EQ(tables.functions.quantityOn(day, "0003"), vatQuantity["TVA21%"]);
            EXPECT_EQ(vatQuantity["TVA06%"] + vatQuantity["TVA21%"], quantity);
            EXPECT_NEAR(tables.functions.amountOn(day, "0000"), amount, 0.005);
            // Three amounts, each rounded to cents, can be off by up to 3 x 0.005 = 0.015
            // together, hence a wider tolerance than for the single sum above.
            EXPECT_NEAR(tables.functions.amountOn(day, "0001") + tables.functions.amountOn(day, "0002")
                            + tables.functions.amountOn(day, "0003"),
                        amount, 0.02);
            int index = 0;
            // The map walks the departments in name order, the order in which the report numbers
            // them, so index gives the key: BIERES is "0000", BOIS. CHAUDE "0001". Every quantity
            // is at least 1, so no department drops out and shifts the numbers.
            for (const auto &[department, sum] : departmentQuantity) {
                const QString key = padLeft(QString::number(index++), '0', 4);
                EXPECT_EQ(tables.departments.quantityOn(day, key), sum) << department.toStdString();
                EXPECT_NEAR(tables.departments.amountOn(day, key), departmentAmount[department], 0.005);
            }
        }
    }
    // Each month holds its own days only.
    readMonth(tables, card("2024/02"), settings);
    EXPECT_EQ(tables.firstDay(), dateToDayNumber(QDate(2024, 2, 27)));
    EXPECT_EQ(tables.lastDay(), dateToDayNumber(QDate(2024, 2, 29)));
    readMonth(tables, card("2024/03"), settings);
    EXPECT_EQ(tables.firstDay(), dateToDayNumber(QDate(2024, 3, 1)));
    EXPECT_EQ(tables.lastDay(), dateToDayNumber(QDate(2024, 3, 2)));
}

// Every sale of the article report has its receipt in the journal, with the same figures.
TEST_F(DemoDataTest, JournalHoldsOneReceiptPerSale)
{
    generator.generateDays(QDate(2024, 2, 28), QDate(2024, 3, 1));
    // Each entry packs the article report, the journal and the printed date. Journal names put the
    // day first: EJ280224 is 28 February 2024.
    for (const char *day : {"2024/02/Z004_28.CSV|EJ280224.TXT|28-02-2024", "2024/02/Z004_29.CSV|EJ290224.TXT|29-02-2024",
                            "2024/03/Z004_01.CSV|EJ010324.TXT|01-03-2024"}) {
        const QStringList names = QString(day).split('|');
        SCOPED_TRACE(names[1].toStdString());
        const QStringList report = lines(names[0]);
        const QStringList journal = lines(names[1]);
        ASSERT_EQ(journal.size(), 75);
        for (int n = 0; n < 15; ++n) {
            const QString name = csvField(report[10 + n], 4, 2);
            const QString quantity = csvField(report[10 + n], 4, 3);
            const QString amount = csvField(report[10 + n], 4, 4);
            EXPECT_EQ(name, sampleArticles()[n].name);
            EXPECT_EQ(journal[5 * n], "REG  " + names[2] + " 10:18   ");
            // simplified() collapses the column padding, so this compares the figures and not the
            // layout: "10 PIZZA HAWAI     55.00" becomes "10 PIZZA HAWAI 55.00".
            EXPECT_EQ(journal[5 * n + 2].simplified(), quantity + " " + name + " " + amount);
            EXPECT_EQ(journal[5 * n + 3].simplified(), "TOTAL " + amount);
            EXPECT_EQ(journal[5 * n + 4].simplified(), "ESPECES " + amount);
        }
    }
}

TEST_F(DemoDataTest, LanguageNamesTheFolderOnly)
{
    DemoDataGenerator dutch(home.path(), "NL");
    // Both generators need the same fixed draw, otherwise their quantities would differ and the
    // byte comparison below would fail.
    generator.setQuantityDraw([] { return 4; });
    dutch.setQuantityDraw([] { return 4; });
    generator.generateDay(QDate(2011, 3, 15));
    dutch.generateDay(QDate(2011, 3, 15));
    const QString nl = home.filePath("CASIO/SE3000/XZ-NL/");
    EXPECT_EQ(filesBelow(nl), filesBelow(card("")));
    for (const QString &file : filesBelow(nl))
        EXPECT_EQ(readFile(nl + file), readFile(card(file))) << file.toStdString();
}

TEST_F(DemoDataTest, RandomQuantitiesStayBetweenOneAndTen)
{
    // No draw is installed, so this one uses the generator's own random quantities. Its "DE"
    // folder is outside what card() reaches, so the path is spelled out below.
    DemoDataGenerator random(home.path(), "DE");
    random.generateDays(QDate(2011, 3, 1), QDate(2011, 3, 10));
    QSet<QString> seen;
    for (int day = 1; day <= 10; ++day) {
        const QStringList report =
            ansiToLines(readFile(home.filePath(QString("CASIO/SE3000/XZ-DE/2011/03/Z004_%1.CSV").arg(day, 2, 10, QChar('0')))));
        for (const QString &quantity : dataFields(report, 3)) {
            seen.insert(quantity);
            // Text that is not a number converts to 0 and so fails the lower bound too.
            EXPECT_TRUE(quantity.toInt() >= 1 && quantity.toInt() <= 10) << quantity.toStdString();
        }
    }
    EXPECT_GT(seen.size(), 5); // 150 draws: a constant or narrow draw would show here
    // Both ends of the range: each is missed by 150 fair draws once in millions of runs.
    EXPECT_TRUE(seen.contains("1"));
    EXPECT_TRUE(seen.contains("10"));
}

TEST_F(DemoDataTest, ReversedRangeWritesNothingAndLaterRunsKeepEarlierDays)
{
    generator.generateDays(QDate(2011, 3, 2), QDate(2011, 3, 1));
    EXPECT_TRUE(filesBelow(home.path()).isEmpty());
    generator.generateDay(QDate(2011, 3, 1));
    // The bytes are kept before the second run, which draws other quantities: its first is draw
    // 15, a 6, where this day began with 1.
    const QByteArray first = readFile(card("2011/03/Z004_01.CSV"));
    generator.generateDay(QDate(2011, 3, 2));
    EXPECT_EQ(readFile(card("2011/03/Z004_01.CSV")), first);
    EXPECT_EQ(filesBelow(home.path()).size(), 8);
}

TEST_F(DemoDataTest, FailuresRaiseAndStopTheRun)
{
    // A file where the month folder should be: the folder cannot be made.
    testSupport::writeFile(card("2011/04"), "not a folder");
    std::vector<QDate> reached;
    const QString message = errorMessageOf([&] {
        generator.generateDays(QDate(2011, 3, 31), QDate(2011, 4, 2), [&](const QDate &day) { reached.push_back(day); });
    });
    EXPECT_EQ(message, "Erreur en créant le répertoire:" + QDir::toNativeSeparators(card("2011/04")));
    // The callback gets 31 March and then 1 April, whose folder fails; 2 April is never reached. A
    // day is therefore announced before its files are complete.
    EXPECT_EQ(reached.size(), 2u);
    // The failure over the month folder comes before the journal is written, so the failed day
    // leaves no journal behind.
    EXPECT_FALSE(QFile::exists(card("EJ010411.TXT")));

    // A folder where a report should be: the file cannot be written.
    QDir().mkpath(card("2011/05/Z001_03.CSV"));
    EXPECT_TRUE(testSupport::isCannotWriteMessage(errorMessageOf([&] { generator.generateDay(QDate(2011, 5, 3)); }),
                                                  QDir::toNativeSeparators(card("2011/05/Z001_03.CSV"))));
}

} // namespace
