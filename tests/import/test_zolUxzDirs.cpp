/*
 * Checks how a tree of year and month folders becomes a list of months. Each test makes real
 * folders below a temporary root, lets TxzDirs scan them and compares records, keys and captions.
 * Records run from the oldest month to the newest, captions and KeysNewestFirst the other way
 * round. Captions hold regional month names, so the tests that compare those names set a
 * ScopedLocale before the scan.
 */
#include "import/zolUxzDirs.h"
#include "common/utiUStrings.h"
#include "testSupport.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testSupport::ScopedLocale;

namespace {

class XzDirsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(temp.isValid()); }

    void makeFolders(std::initializer_list<const char *> folders)
    {
        for (const char *folder : folders)
            ASSERT_TRUE(QDir(temp.path()).mkpath(folder));
    }

    // A store holding 2015\01 .. 2015\12 and 2016\01, plus names that are no month folders.
    void makeStore()
    {
        // Pads the month to two digits, so 1 gives 2015/01. The text behind qPrintable lives until
        // the end of the whole statement, which is long enough for makeFolders.
        for (int month = 1; month <= 12; ++month)
            makeFolders({qPrintable(QStringLiteral("2015/%1").arg(month, 2, 10, QLatin1Char('0')))});
        // Only 2016/01 counts. The others fail on a year out of range, a month 00 or 13, or a name
        // that is not made of digits alone.
        makeFolders({"2016/01", "2009/05", "2061/05", "2015/00", "2015/13", "2015/1A",
                     "2015/05.old", "2016.bak/02", "2o17/03", "1999/04"});
        testSupport::writeFile(temp.path() + "/2017", "a file named like a year");
    }

    // The list goes in with an old entry, so a result without "left over" shows that FillCaptions
    // empties its target first.
    std::string captions(const TxzDirs &dirs) const
    {
        QStringList list{"left over"};
        dirs.FillCaptions(list);
        return list.join('|').toStdString();
    }

    QString root() const { return temp.path() + "/"; }

    QTemporaryDir temp;
};

TEST_F(XzDirsTest, ScanKeepsMonthFoldersInRangeNewestCaptionFirst)
{
    ScopedLocale locale("en_US");
    makeStore();
    TxzDirs dirs;
    dirs.Scan(root());

    // Twelve months of 2015 and one of 2016; neither the file named 2017 nor the odd folder names
    // add a record.
    ASSERT_EQ(dirs.Count(), 13);
    EXPECT_EQ(dirs.GetDir(0).Key, "2015\\01");
    EXPECT_EQ(dirs.GetDir(9).Key, "2015\\10");
    EXPECT_EQ(dirs.GetDir(12).Key, "2016\\01");
    EXPECT_EQ(captions(dirs),
              "2016 January|2015 December|2015 November|2015 October|2015 September|"
              "2015 August|2015 July|2015 June|2015 May|2015 April|2015 March|2015 February|"
              "2015 January");
}

TEST_F(XzDirsTest, RecordHoldsNamesPathsNumbersAndMonthEnd)
{
    ScopedLocale locale("en_US");
    makeFolders({"2016/02", "2015/12"});
    TxzDirs dirs;
    dirs.Scan(root());
    ASSERT_EQ(dirs.Count(), 2);

    const TxzDirsRecord leap = dirs.GetDir(dirs.IndexOfKey("2016\\02"));
    EXPECT_EQ(leap.YearName, "2016");
    EXPECT_EQ(leap.MonthName, "02");
    // The separators are converted first, so the comparison holds whichever kind the record uses.
    EXPECT_EQ(QDir::fromNativeSeparators(leap.YearPath), temp.path() + "/2016");
    EXPECT_EQ(QDir::fromNativeSeparators(leap.MonthPath), temp.path() + "/2016/02");
    EXPECT_EQ(leap.Year, 2016);
    EXPECT_EQ(leap.Month, 2);
    EXPECT_EQ(leap.Caption, "2016 February");

    const double endOfFebruary = DateToDayNumber(QDate(2016, 2, 29));
    // MonthEnd is a day number with a fraction, just short of the next midnight: for February 2016
    // it lies above the 29th plus 0.9999999 and still below 1 March.
    EXPECT_GT(leap.MonthEnd, endOfFebruary + 0.9999999);
    EXPECT_LT(leap.MonthEnd, endOfFebruary + 1);
    EXPECT_NEAR(dirs.GetDir(0).MonthEnd, DateToDayNumber(QDate(2015, 12, 31)) + 1, 1e-6);
}

TEST_F(XzDirsTest, CaptionsUseTheRegionalMonthNames)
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
        ScopedLocale locale(c.locale);
        TxzDirs dirs;
        dirs.Scan(root());
        EXPECT_EQ(captions(dirs), c.expected);
    }
}

TEST_F(XzDirsTest, LookUpsFallBackOnTheFirstRecord)
{
    ScopedLocale locale("fr_FR");
    // The same month under two names: listed twice, the first found wins.
    makeFolders({"2020/01", "2020/1", "2021/11"});
    TxzDirs dirs;
    dirs.Scan(root());
    ASSERT_EQ(dirs.Count(), 3);
    EXPECT_EQ(captions(dirs), "2021 novembre|2020 janvier|2020 janvier");
    // 2020\01 stands before 2020\1 in the records, so the reversed list shows 2020\1 first, while
    // a search by caption finds 2020\01.
    EXPECT_EQ(dirs.KeysNewestFirst().join('|').toStdString(), "2021\\11|2020\\1|2020\\01");

    EXPECT_EQ(dirs.IndexOfKey("2021\\11"), 2);
    EXPECT_EQ(dirs.IndexOfCaption("2021 novembre"), 2);
    EXPECT_EQ(dirs.KeyOfCaption("2020 janvier"), "2020\\01");
    EXPECT_EQ(dirs.KeyOfCaption("2021 novembre"), "2021\\11");
    // Not found is index 0, which is also the first record.
    EXPECT_EQ(dirs.IndexOfKey("2021/11"), 0);
    // Matching is exact: a forward slash in the key or a capital N in the month name is enough to
    // miss.
    EXPECT_EQ(dirs.IndexOfCaption("2021 Novembre"), 0);
    EXPECT_EQ(dirs.KeyOfCaption("2030 mai"), "2020\\01");
}

TEST_F(XzDirsTest, EmptyOrMissingRootGivesNoMonths)
{
    TxzDirs dirs;
    dirs.Scan(root() + "missing/");
    EXPECT_EQ(dirs.Count(), 0);
    // Without records there is no first one to fall back on, so the key is empty.
    EXPECT_EQ(dirs.KeyOfCaption("2015 mars"), "");
    EXPECT_EQ(captions(dirs), "");

    makeFolders({"2015/03"});
    dirs.Scan(root());
    // A scan replaces the earlier records; if it added to them, the count would be 2.
    dirs.Scan(root());
    EXPECT_EQ(dirs.Count(), 1);
}

} // namespace
