/*
 * Checks how StoreMonths.scan() turns year and month folders into records and how these are found
 * again by key, caption or numbers. Each test makes its folders below a temporary root and scans
 * it. Records run from oldest to newest, while captions and keys are handed out newest first.
 * Month names follow the regional settings, so tests that compare them set a locale first.
 */
#include "import/StoreMonths.h"

#include "TestSupport.h"

#include "text/TextHelpers.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zolen;

using testSupport::ScopedLocale;

namespace {

class StoreMonthsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(temp.isValid()); }

    // ASSERT_TRUE works only in a function returning void, and on failure it leaves this helper,
    // not the test.
    void makeFolders(std::initializer_list<const char *> folders)
    {
        for (const char *folder : folders)
            ASSERT_TRUE(QDir(temp.path()).mkpath(folder));
    }

    // A store holding 2015\01 .. 2015\12 and 2016\01, plus names that are no month folders.
    void makeStore()
    {
        // The number is padded to two digits, 3 becoming 2015/03. The text that qPrintable points
        // to lasts until the end of this statement, long enough for the call.
        for (int month = 1; month <= 12; ++month)
            makeFolders({qPrintable(QStringLiteral("2015/%1").arg(month, 2, 10, QLatin1Char('0')))});
        // Of these only 2016/01 counts. The years 2009, 2061 and 1999 are out of range, 00 and 13
        // are no months, and the rest have letters or endings in a name, such as 2o17 with a
        // letter o.
        makeFolders({"2016/01", "2009/05", "2061/05", "2015/00", "2015/13", "2015/1A",
                     "2015/05.old", "2016.bak/02", "2o17/03", "1999/04"});
        testSupport::writeFile(temp.path() + "/2017", "a file named like a year");
    }

    std::string captions(const StoreMonths &dirs) const
    {
        // The entry put in beforehand must be gone from the result: fillCaptions() replaces the
        // list instead of adding to it.
        QStringList list{"left over"};
        dirs.fillCaptions(list);
        return list.join('|').toStdString();
    }

    QString root() const { return temp.path() + "/"; }

    QTemporaryDir temp;
};

TEST_F(StoreMonthsTest, ScanKeepsMonthFoldersInRangeNewestCaptionFirst)
{
    ScopedLocale locale("en_US");
    makeStore();
    StoreMonths dirs;
    dirs.scan(root());

    ASSERT_EQ(dirs.count(), 13);
    EXPECT_EQ(dirs.monthAt(0).key, "2015\\01");
    EXPECT_EQ(dirs.monthAt(9).key, "2015\\10");
    EXPECT_EQ(dirs.monthAt(12).key, "2016\\01");
    EXPECT_EQ(captions(dirs),
              "2016 January|2015 December|2015 November|2015 October|2015 September|"
              "2015 August|2015 July|2015 June|2015 May|2015 April|2015 March|2015 February|"
              "2015 January");
}

TEST_F(StoreMonthsTest, RecordHoldsNamesPathsNumbersAndMonthEnd)
{
    ScopedLocale locale("en_US");
    makeFolders({"2016/02", "2015/12"});
    StoreMonths dirs;
    dirs.scan(root());
    ASSERT_EQ(dirs.count(), 2);

    const StoreMonth leap = dirs.monthAt(dirs.indexOfKey("2016\\02"));
    EXPECT_EQ(leap.yearName, "2016");
    EXPECT_EQ(leap.monthName, "02");
    EXPECT_EQ(QDir::fromNativeSeparators(leap.yearPath), temp.path() + "/2016");
    EXPECT_EQ(QDir::fromNativeSeparators(leap.monthPath), temp.path() + "/2016/02");
    EXPECT_EQ(leap.year, 2016);
    EXPECT_EQ(leap.month, 2);
    EXPECT_EQ(leap.caption, "2016 February");

    // One day is 1 in day numbers, so the month's end must lie on 29 February, within the last
    // 0.00864 seconds before midnight.
    const double endOfFebruary = dateToDayNumber(QDate(2016, 2, 29));
    EXPECT_GT(leap.monthEnd, endOfFebruary + 0.9999999);
    EXPECT_LT(leap.monthEnd, endOfFebruary + 1);
    EXPECT_NEAR(dirs.monthAt(0).monthEnd, dateToDayNumber(QDate(2015, 12, 31)) + 1, 1e-6);
}

TEST_F(StoreMonthsTest, CaptionsUseTheRegionalMonthNames)
{
    makeFolders({"2015/03", "2016/08"});
    const struct {
        const char *locale;
        const char *expected;
    } cases[] = {
        {"fr_FR", "2016 août|2015 mars"},
        {"en_US", "2016 August|2015 March"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale);
        // Set before the scan and alive until the end of the pass, so it covers both the scan and
        // the filling of the captions.
        ScopedLocale locale(c.locale);
        StoreMonths dirs;
        dirs.scan(root());
        EXPECT_EQ(captions(dirs), c.expected);
    }
}

TEST_F(StoreMonthsTest, LookUpsFallBackOnTheFirstRecord)
{
    ScopedLocale locale("fr_FR");
    // The same month under two names: listed twice, the first found wins.
    makeFolders({"2020/01", "2020/1", "2021/11"});
    StoreMonths dirs;
    dirs.scan(root());
    ASSERT_EQ(dirs.count(), 3);
    EXPECT_EQ(captions(dirs), "2021 novembre|2020 janvier|2020 janvier");
    EXPECT_EQ(dirs.keysNewestFirst().join('|').toStdString(), "2021\\11|2020\\1|2020\\01");

    EXPECT_EQ(dirs.indexOfKey("2021\\11"), 2);
    EXPECT_EQ(dirs.indexOfCaption("2021 novembre"), 2);
    EXPECT_EQ(dirs.keyOfCaption("2020 janvier"), "2020\\01");
    EXPECT_EQ(dirs.keyOfCaption("2021 novembre"), "2021\\11");
    // Not found is index 0, which is also the first record.
    EXPECT_EQ(dirs.indexOfKey("2021/11"), 0);
    // Letter case counts: the capital N makes this a miss.
    EXPECT_EQ(dirs.indexOfCaption("2021 Novembre"), 0);
    EXPECT_EQ(dirs.keyOfCaption("2030 mai"), "2020\\01");
}

TEST_F(StoreMonthsTest, MonthLookedUpByItsNumbers)
{
    makeFolders({"2020/01", "2020/1", "2021/11"});
    StoreMonths dirs;
    dirs.scan(root());
    // Both 2020/01 and 2020/1 have these numbers, so the test accepts either and checks the record
    // instead of the index.
    const int january = dirs.indexOfMonth(2020, 1);
    ASSERT_GE(january, 0);
    EXPECT_EQ(dirs.monthAt(january).year, 2020);
    EXPECT_EQ(dirs.monthAt(january).month, 1);
    EXPECT_EQ(dirs.monthAt(dirs.indexOfMonth(2021, 11)).key, "2021\\11");
    EXPECT_EQ(dirs.indexOfMonth(2021, 10), -1); // no fallback: a month compared must really be there
    EXPECT_EQ(dirs.indexOfMonth(2020, 13), -1);
}

TEST_F(StoreMonthsTest, EmptyOrMissingRootGivesNoMonths)
{
    StoreMonths dirs;
    dirs.scan(root() + "missing/");
    EXPECT_EQ(dirs.count(), 0);
    // With no record to fall back on, the key is empty.
    EXPECT_EQ(dirs.keyOfCaption("2015 mars"), "");
    EXPECT_EQ(captions(dirs), "");

    makeFolders({"2015/03"});
    dirs.scan(root());
    // A second scan starts afresh; adding to the first would give 2.
    dirs.scan(root());
    EXPECT_EQ(dirs.count(), 1);
}

} // namespace
