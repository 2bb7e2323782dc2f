/*
 * Checks a sorted list of text keys and values in which keys ignore letter case and order follows
 * the regional settings. The parameterized tests run under three locales, because sorting and the
 * text form of numbers both depend on the locale. Numbers are stored as regional text and parsed
 * again on reading, so storing and reading have to happen under the same locale. Two further tests
 * fix the results expected in French: decimal commas and the place of accented letters.
 */
#include "common/utiUDbaseList.h"
#include "common/utiUStrings.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <algorithm>

using testSupport::ScopedLocale;

namespace {

// Returns the keys in list order. The question mark would appear in a comparison if an index below
// Count gave no key.
QStringList KeysOf(const TutiDbaseList &list)
{
    QStringList keys;
    for (int i = 0; i < list.Count(); ++i)
        keys << list.GetStoredKey(i, QStringLiteral("?"));
    return keys;
}

// Each case runs under a French locale, a locale with a decimal point and the C locale
// (what a machine without regional settings gives).
class DbaseListTest : public ::testing::TestWithParam<const char *> {
protected:
    // A member, so the locale is set before the test body runs and stays until the fixture is
    // destroyed.
    ScopedLocale locale{QString::fromLatin1(GetParam())};
};

} // namespace

TEST_P(DbaseListTest, KeysDifferingInCaseNameOneEntry)
{
    TutiDbaseList list;
    EXPECT_TRUE(list.StoreSS(QStringLiteral("abc"), QStringLiteral("1")));
    // Storing under another letter case replaces the value but keeps the first spelling: the key
    // stays abc and its value becomes 2.
    EXPECT_TRUE(list.StoreSS(QStringLiteral("ABC"), QStringLiteral("2")));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetStoredKey(0, QString()), QStringLiteral("abc"));
    EXPECT_EQ(list.GetSS(QStringLiteral("aBc"), QString()), QStringLiteral("2"));
    EXPECT_EQ(list.IndexOf(QStringLiteral("ABC")), 0);
    EXPECT_EQ(list.IndexOf(QStringLiteral("abd")), -1);
}

TEST_P(DbaseListTest, DigitsOrderAsCharacters)
{
    TutiDbaseList list;
    for (const char *key : {"10", "2", "1", "b", "A", "a2", "C"})
        list.StoreSS(QString::fromLatin1(key), QString());
    // Digits are compared one character at a time, so 10 comes before 2. Letters ignore case: a2
    // falls between A and b.
    EXPECT_EQ(KeysOf(list), QStringList({"1", "10", "2", "A", "a2", "b", "C"}));
}

TEST_P(DbaseListTest, RandomInsertionsStayOrderedAndFindable)
{
    TutiDbaseList list;
    QStringList keys;
    for (int i = 0; i < 500; ++i)
        keys << QStringLiteral("k%1").arg(QRandomGenerator::global()->bounded(100000));
    for (const QString &key : keys)
        list.StoreSS(key, key.toUpper());
    // Random numbers can repeat, and a repeated key is one entry in the list, so duplicates are
    // removed before the counts are compared.
    keys.removeDuplicates();
    ASSERT_EQ(list.Count(), keys.size());
    const QStringList stored = KeysOf(list);
    // Plain string order is a fair check here, as these keys are a lower-case k followed by
    // digits.
    EXPECT_TRUE(std::is_sorted(stored.cbegin(), stored.cend()));
    for (const QString &key : keys)
        EXPECT_EQ(list.GetSS(key.toUpper(), QString()), key.toUpper());
}

TEST_P(DbaseListTest, NumbersRoundTripThroughTheRegionalText)
{
    TutiDbaseList list;
    list.StoreSD(QStringLiteral("x"), 4.5);
    EXPECT_EQ(list.GetSS(QStringLiteral("x"), QString()), GeneralFloatText(4.5));
    EXPECT_DOUBLE_EQ(list.GetSD(QStringLiteral("x"), 0), 4.5);

    // The report tables' running sum: read, add, store under the same key.
    for (int i = 0; i < 10; ++i)
        list.StoreSD(QStringLiteral("sum"), list.GetSD(QStringLiteral("SUM"), 0) + 0.1);
    // Ten additions of 0.1 in plain doubles end at 0.9999999999999999, yet the stored text must
    // read as 1. The first read finds no entry and starts from the default 0.
    EXPECT_EQ(list.GetSS(QStringLiteral("sum"), QString()), GeneralFloatText(1));

    list.StoreSS(QStringLiteral("text"), QStringLiteral("abc"));
    // A text that is no number gives the default, just as a missing key does.
    EXPECT_DOUBLE_EQ(list.GetSD(QStringLiteral("text"), 5.5), 5.5);
    EXPECT_DOUBLE_EQ(list.GetSD(QStringLiteral("absent"), 5.5), 5.5);
}

TEST_P(DbaseListTest, ReadsOutsideTheListGiveTheDefault)
{
    TutiDbaseList list;
    EXPECT_EQ(list.GetStoredKey(0, QStringLiteral("d")), QStringLiteral("d"));
    list.StoreSS(QStringLiteral("a"), QStringLiteral("1"));
    list.StoreSS(QStringLiteral("b"), QStringLiteral("2"));
    // With two entries, -1 and 2 are the nearest indexes outside the list on either side.
    for (int index : {-1, 2}) {
        EXPECT_EQ(list.GetStoredKey(index, QStringLiteral("d")), QStringLiteral("d"));
        EXPECT_EQ(list.GetStoredString(index, QStringLiteral("d")), QStringLiteral("d"));
    }
    EXPECT_EQ(list.GetStoredString(1, QString()), QStringLiteral("2"));
    EXPECT_EQ(list.GetSS(QStringLiteral("c"), QStringLiteral("d")), QStringLiteral("d"));
}

TEST_P(DbaseListTest, ValuesEndAtTheirFirstNul)
{
    TutiDbaseList list;
    list.StoreSS(QStringLiteral("k"), QStringLiteral("ab") + QChar(0) + QStringLiteral("cd"));
    EXPECT_EQ(list.GetSS(QStringLiteral("k"), QString()), QStringLiteral("ab"));
    EXPECT_EQ(list.GetStoredString(0, QString()), QStringLiteral("ab"));
}

TEST_P(DbaseListTest, DeleteAndClear)
{
    TutiDbaseList list;
    for (const char *key : {"c", "a", "b"})
        list.StoreSS(QString::fromLatin1(key), QString::fromLatin1(key));
    // The keys were sorted on insertion, so index 1 is b, although b was stored last.
    list.Delete(1);
    EXPECT_EQ(KeysOf(list), QStringList({"a", "c"}));
    EXPECT_EQ(list.GetSS(QStringLiteral("b"), QStringLiteral("gone")), QStringLiteral("gone"));
    // Two entries remain, so index 2 is out of range. Deleting there throws, unlike reading, which
    // gives the default.
    EXPECT_THROW(list.Delete(2), EZolError);
    EXPECT_THROW(list.Delete(-1), EZolError);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    // The list has to work again after Clear, including the lookup that ignores letter case.
    list.StoreSS(QStringLiteral("B"), QStringLiteral("again"));
    EXPECT_EQ(list.GetSS(QStringLiteral("b"), QString()), QStringLiteral("again"));
}

// A new locale can be added here if it is installed on the machine; the parameterized tests avoid
// fixed decimal texts so that they hold in all three.
INSTANTIATE_TEST_SUITE_P(Locales, DbaseListTest, ::testing::Values("fr_BE", "en_US", "C"));

TEST(DbaseList, FrenchStoresCommaTexts)
{
    const ScopedLocale french(QStringLiteral("fr_FR"));
    TutiDbaseList list;
    list.StoreSD(QStringLiteral("x"), 4.5);
    EXPECT_EQ(list.GetSS(QStringLiteral("x"), QString()), QStringLiteral("4,5"));
    EXPECT_DOUBLE_EQ(list.GetSD(QStringLiteral("x"), 0), 4.5);
    list.StoreSS(QStringLiteral("point"), QStringLiteral("4.5")); // not a number here
    // The decimal sign is a comma in French, so the text with a point is refused and the default
    // -1 comes back.
    EXPECT_DOUBLE_EQ(list.GetSD(QStringLiteral("point"), -1), -1);
}

TEST(DbaseList, AccentsSortInTheRegionalOrder)
{
    const ScopedLocale french(QStringLiteral("fr_BE"));
    TutiDbaseList list;
    for (const char *key : {"frites", "Éclair", "eau", "zeste", "été"})
        list.StoreSS(QString::fromUtf8(key), QString());
    // By character code, É and é would come after z; in the regional order they sort with e, so
    // both stand before frites.
    EXPECT_EQ(KeysOf(list), QStringList({"eau", "Éclair", "été", "frites", "zeste"}));
    EXPECT_EQ(list.IndexOf(QStringLiteral("ETE")), -1);         // accents still count
    // Letter case is ignored for accented letters too, so this finds été at index 2.
    EXPECT_EQ(list.IndexOf(QString::fromUtf8("ÉTÉ")), 2);
}
