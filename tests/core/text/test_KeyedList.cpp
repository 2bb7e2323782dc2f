/*
 * Tests a list of key and text pairs that stays ordered by key under the current locale and
 * ignores case when looking a key up. Numbers are stored as regional text and parsed again on
 * reading, so a value passes through the locale's decimal sign both ways. Entries can also carry
 * an integer tag, which has to move with them as others are inserted or removed. Most tests run
 * once per locale, and the two at the end fix results that hold for French only.
 */
#include "text/KeyedList.h"

#include "TestSupport.h"

#include "text/TextHelpers.h"

#include <QRandomGenerator>

#include <algorithm>
#include <gtest/gtest.h>

using namespace zolen;

using testSupport::ScopedLocale;

namespace {

// The keys in list order. A "?" in the result would mean that an index below count() was treated
// as outside.
QStringList keysOf(const KeyedList &list)
{
    QStringList keys;
    for (int i = 0; i < list.count(); ++i)
        keys << list.keyAt(i, QStringLiteral("?"));
    return keys;
}

// Each case runs under a French locale, a locale with a decimal point and the C locale
// (what a machine without regional settings gives).
class KeyedListTest : public ::testing::TestWithParam<const char *> {
protected:
    // Being a fixture member, it is set before the test body runs and lasts until the body has
    // ended.
    ScopedLocale locale{QString::fromLatin1(GetParam())};
};

} // namespace

TEST_P(KeyedListTest, KeysDifferingInCaseNameOneEntry)
{
    KeyedList list;
    EXPECT_TRUE(list.storeText(QStringLiteral("abc"), QStringLiteral("1")));
    // Storing under another spelling replaces the value but keeps the first key, so "abc" stays
    // with the value "2".
    EXPECT_TRUE(list.storeText(QStringLiteral("ABC"), QStringLiteral("2")));
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.keyAt(0, QString()), QStringLiteral("abc"));
    EXPECT_EQ(list.textOf(QStringLiteral("aBc"), QString()), QStringLiteral("2"));
    EXPECT_EQ(list.indexOf(QStringLiteral("ABC")), 0);
    EXPECT_EQ(list.indexOf(QStringLiteral("abd")), -1);
}

TEST_P(KeyedListTest, DigitsOrderAsCharacters)
{
    KeyedList list;
    for (const char *key : {"10", "2", "1", "b", "A", "a2", "C"})
        list.storeText(QString::fromLatin1(key), QString());
    // "10" comes before "2" because "1" is less than "2". Case does not separate letters: by
    // character code, C would come before a2 and b.
    EXPECT_EQ(keysOf(list), QStringList({"1", "10", "2", "A", "a2", "b", "C"}));
}

TEST_P(KeyedListTest, RandomInsertionsStayOrderedAndFindable)
{
    KeyedList list;
    QStringList keys;
    // 500 draws out of 100000 can repeat, so duplicates are removed before the counts are
    // compared. A repeated key stores the same value again and changes nothing.
    for (int i = 0; i < 500; ++i)
        keys << QStringLiteral("k%1").arg(QRandomGenerator::global()->bounded(100000));
    for (const QString &key : keys)
        list.storeText(key, key.toUpper());
    keys.removeDuplicates();
    ASSERT_EQ(list.count(), keys.size());
    const QStringList stored = keysOf(list);
    // Plain string comparison is a fair check only because the keys are a small k followed by
    // digits; with mixed case or accents the list's order differs from it.
    EXPECT_TRUE(std::is_sorted(stored.cbegin(), stored.cend()));
    // The value is the key in capitals, so a lookup that lands on a neighbouring entry gives a
    // wrong text.
    for (const QString &key : keys)
        EXPECT_EQ(list.textOf(key.toUpper(), QString()), key.toUpper());
}

TEST_P(KeyedListTest, NumbersRoundTripThroughTheRegionalText)
{
    KeyedList list;
    list.storeNumber(QStringLiteral("x"), 4.5);
    EXPECT_EQ(list.textOf(QStringLiteral("x"), QString()), generalFloatText(4.5));
    EXPECT_DOUBLE_EQ(list.numberOf(QStringLiteral("x"), 0), 4.5);

    // The report tables' running sum: read, add, store under the same key.
    for (int i = 0; i < 10; ++i)
        list.storeNumber(QStringLiteral("sum"), list.numberOf(QStringLiteral("SUM"), 0) + 0.1);
    // Ten additions of 0.1 in binary alone give slightly less than 1. Here each sum is rounded to
    // text and read back before the next addition, so the result is exactly the text of 1. The
    // first read finds no entry and starts from 0.
    EXPECT_EQ(list.textOf(QStringLiteral("sum"), QString()), generalFloatText(1));

    list.storeText(QStringLiteral("text"), QStringLiteral("abc"));
    // Text that is no number gives the default, just as an absent key does.
    EXPECT_DOUBLE_EQ(list.numberOf(QStringLiteral("text"), 5.5), 5.5);
    EXPECT_DOUBLE_EQ(list.numberOf(QStringLiteral("absent"), 5.5), 5.5);
}

TEST_P(KeyedListTest, ReadsOutsideTheListGiveTheDefault)
{
    KeyedList list;
    EXPECT_EQ(list.keyAt(0, QStringLiteral("d")), QStringLiteral("d"));
    list.storeText(QStringLiteral("a"), QStringLiteral("1"));
    list.storeText(QStringLiteral("b"), QStringLiteral("2"));
    // The nearest indexes outside a list of two entries, one on either side.
    for (int index : {-1, 2}) {
        EXPECT_EQ(list.keyAt(index, QStringLiteral("d")), QStringLiteral("d"));
        EXPECT_EQ(list.valueAt(index, QStringLiteral("d")), QStringLiteral("d"));
    }
    EXPECT_EQ(list.valueAt(1, QString()), QStringLiteral("2"));
    EXPECT_EQ(list.textOf(QStringLiteral("c"), QStringLiteral("d")), QStringLiteral("d"));
}

TEST_P(KeyedListTest, ValuesEndAtTheirFirstNul)
{
    KeyedList list;
    // The value is "ab", a NUL, then "cd"; the NUL and what follows it are dropped.
    list.storeText(QStringLiteral("k"), QStringLiteral("ab") + QChar(0) + QStringLiteral("cd"));
    EXPECT_EQ(list.textOf(QStringLiteral("k"), QString()), QStringLiteral("ab"));
    EXPECT_EQ(list.valueAt(0, QString()), QStringLiteral("ab"));
}

TEST_P(KeyedListTest, DeleteAndClear)
{
    KeyedList list;
    for (const char *key : {"c", "a", "b"})
        list.storeText(QString::fromLatin1(key), QString::fromLatin1(key));
    // Indexes follow the sorted order, not the order of storing: position 1 is b, although a was
    // stored second.
    list.removeAt(1);
    EXPECT_EQ(keysOf(list), QStringList({"a", "c"}));
    EXPECT_EQ(list.textOf(QStringLiteral("b"), QStringLiteral("gone")), QStringLiteral("gone"));
    // Two entries are left, so 2 is already outside. Unlike the reads, which give a default,
    // removing outside the list throws.
    EXPECT_THROW(list.removeAt(2), Error);
    EXPECT_THROW(list.removeAt(-1), Error);
    list.clear();
    EXPECT_EQ(list.count(), 0);
    list.storeText(QStringLiteral("B"), QStringLiteral("again"));
    EXPECT_EQ(list.textOf(QStringLiteral("b"), QString()), QStringLiteral("again"));
}

TEST_P(KeyedListTest, TagsStayWithTheirEntries)
{
    KeyedList list;
    for (const char *key : {"m", "z", "a"}) {
        list.storeText(QString::fromLatin1(key), QString());
        // The index is looked up right after storing because a later insertion can shift it: "a"
        // moves both m and z.
        list.setTagAt(list.indexOf(QString::fromLatin1(key)), key[0]);
    }
    // Replacing the value of an existing key leaves its tag as it was.
    list.storeText(QStringLiteral("M"), QStringLiteral("new value, same tag"));
    list.storeText(QStringLiteral("b"), QString());  // moves m and z on, untagged itself
    EXPECT_EQ(keysOf(list), QStringList({"a", "b", "m", "z"}));
    // -1 means no tag, and is also the answer for an index outside the list.
    EXPECT_EQ(QList<int>({list.tagAt(0), list.tagAt(1), list.tagAt(2), list.tagAt(3)}), QList<int>({'a', -1, 'm', 'z'}));
    EXPECT_EQ(list.tagAt(4), -1);
    list.setTagAt(-1, 7);  // outside: nothing
    // Removing a moves the rest down by one, so the untagged b is now at 0 and m at 1 with its own
    // tag.
    list.removeAt(0);
    EXPECT_EQ(list.tagAt(0), -1);
    EXPECT_EQ(list.tagAt(1), 'm');
}

INSTANTIATE_TEST_SUITE_P(Locales, KeyedListTest, ::testing::Values("fr_BE", "en_US", "C"));

TEST(KeyedListLocales, FrenchStoresCommaTexts)
{
    const ScopedLocale french(QStringLiteral("fr_FR"));
    KeyedList list;
    list.storeNumber(QStringLiteral("x"), 4.5);
    // With the comma as decimal sign, the stored text can be read back only under a locale that
    // uses the same sign.
    EXPECT_EQ(list.textOf(QStringLiteral("x"), QString()), QStringLiteral("4,5"));
    EXPECT_DOUBLE_EQ(list.numberOf(QStringLiteral("x"), 0), 4.5);
    list.storeText(QStringLiteral("point"), QStringLiteral("4.5")); // not a number here
    EXPECT_DOUBLE_EQ(list.numberOf(QStringLiteral("point"), -1), -1);
}

TEST(KeyedListLocales, AccentsSortInTheRegionalOrder)
{
    const ScopedLocale french(QStringLiteral("fr_BE"));
    KeyedList list;
    for (const char *key : {"frites", "Éclair", "eau", "zeste", "été"})
        list.storeText(QString::fromUtf8(key), QString());
    // É and é sort with e, between "eau" and "frites". By character code they would come after
    // "zeste".
    EXPECT_EQ(keysOf(list), QStringList({"eau", "Éclair", "été", "frites", "zeste"}));
    EXPECT_EQ(list.indexOf(QStringLiteral("ETE")), -1);         // accents still count
    EXPECT_EQ(list.indexOf(QString::fromUtf8("ÉTÉ")), 2);
}
