// Searching the store's journals: letter case ignored in Windows-1252, NUL bytes
// dropped and the cut taken as the journal page takes them, the day bounds
// included, newest day first, line numbers as the page shows the lines.
#include "journals/JournalSearch.h"

#include "TestSupport.h"

#include "journals/JournalText.h"
#include "text/TextFiles.h"

#include <QTemporaryDir>

#include <algorithm>
#include <gtest/gtest.h>

using namespace zolen;

using testSupport::writeFile;

namespace {

// Five journals of 1 to 5 March 2011, scanned as model 4, with line ends, NUL bytes and accents
// that differ between them. The scan records the files present at that moment, so a test that adds
// a name scans again, while one that rewrites a listed file need not.
class JournalSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        put("EJ010311.TXT", "REG  01-03-2011 10:18\r\n 2 PIZZA MARG     11.00\r\n   TOTAL          11.00\r\n");
        const char withNuls[] = "\0\0\0REG\0 02-03-2011\r\n\0\r\n 1 piz\0za dbl 5.50\r\n";
        put("EJ020311.TXT", QByteArray(withNuls, sizeof withNuls - 1));
        // CR alone ends the first two lines. A hex escape runs on through any hex digits behind
        // it, so the letter after one must not be among a to f.
        put("EJ030311.TXT", "Caf\xe9 cr\xe8me\rCAF\xc9 CR\xc8ME 37.50\r\xbfPizza?\n");
        put("EJ040311.TXT", "  ANNULATION PIZZA\r\n");
        put("EJ050311.TXT", "nothing here\r\n");
        journals.scan(dir.path(), 4);
        ASSERT_EQ(journals.count(), 5);
    }
    void put(const QString &name, const QByteArray &bytes) { writeFile(dir.filePath(name), bytes); }
    // Each match as "file:line number:line".
    QStringList search(const JournalQuery &query)
    {
        // The match names its journal by index in the list, from which the file name is taken. The
        // search must return true, meaning that it ran to its end.
        QStringList found;
        EXPECT_TRUE(searchJournals(journals, query, [&](const JournalMatch &match) {
            found << journals.entry(match.journal).name + ":" + QString::number(match.lineNumber) + ":"
                    + match.line;
        }));
        return found;
    }
    QTemporaryDir dir;
    JournalList journals;
};

TEST_F(JournalSearchTest, FindsLinesNewestDayFirst)
{
    const QDate second(2011, 3, 2), third(2011, 3, 3);
    // An empty date leaves that side of the range open. Comma and point stand for each other in an
    // amount, so "37,50" finds 37.50. A text holding a line end finds nothing, as a match lies
    // within one line.
    const struct {
        JournalQuery query;
        QStringList expected;
    } cases[] = {
        {{"PIZZA", {}, {}},
         {"EJ040311.TXT:1:  ANNULATION PIZZA", QString::fromUtf8("EJ030311.TXT:3:¿Pizza?"),
          "EJ020311.TXT:3: 1 pizza dbl 5.50", "EJ010311.TXT:2: 2 PIZZA MARG     11.00"}},
        {{"pIzZa", second, third}, // both days included
         {QString::fromUtf8("EJ030311.TXT:3:¿Pizza?"), "EJ020311.TXT:3: 1 pizza dbl 5.50"}},
        {{"pizza", {}, second}, {"EJ020311.TXT:3: 1 pizza dbl 5.50", "EJ010311.TXT:2: 2 PIZZA MARG     11.00"}},
        {{"pizza", third, {}}, {"EJ040311.TXT:1:  ANNULATION PIZZA", QString::fromUtf8("EJ030311.TXT:3:¿Pizza?")}},
        {{QString::fromUtf8("CAFÉ CRÈME"), {}, {}}, // accented capitals find small letters and back
         {QString::fromUtf8("EJ030311.TXT:1:Café crème"), QString::fromUtf8("EJ030311.TXT:2:CAFÉ CRÈME 37.50")}},
        {{"cafe", {}, {}}, {}}, // letters keep their accents
        {{"37,50", {}, {}}, {QString::fromUtf8("EJ030311.TXT:2:CAFÉ CRÈME 37.50")}}, // an amount in either form
        {{"11.00", {}, {}}, {"EJ010311.TXT:2: 2 PIZZA MARG     11.00", "EJ010311.TXT:3:   TOTAL          11.00"}},
        {{"REG 02", {}, {}}, {"EJ020311.TXT:1:REG 02-03-2011"}}, // after NUL bytes, which are gone
        {{"calzone", {}, {}}, {}},
        {{"", {}, {}}, {}},
        {{QString::fromUtf8("ピザ"), {}, {}}, {}}, // no Windows-1252 journal holds it
        {{"PIZZA\r\n", {}, {}}, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(search(c.query), c.expected) << c.query.text.toStdString();
}

TEST_F(JournalSearchTest, LineNumbersAreThoseOfTheShownJournal)
{
    // Every kind of line end, in lines of many lengths, so that ends fall on every
    // place of the blocks the count goes by.
    const char *const ends[] = {"\r\n", "\n", "\r", "\r\n\r\n", "\n\r"};
    QByteArray mixed;
    // Lengths repeat after 37 lines and line ends after 5, so the pairs shift against each other.
    // Two of the five ends, CR LF CR LF and LF CR, count as two and add an empty line.
    for (int i = 0; i < 400; ++i)
        mixed += QByteArray(i % 37, '-') + (i % 3 == 0 ? "Z" : "y") + ends[i % 5];
    put("EJ060311.TXT", mixed);
    journals.scan(dir.path(), 4);
    int checked = 0;
    for (const QString text : {"a", "Z", "2", " "}) {
        // Line numbers start at 1, hence the minus 1 below, and value() gives an empty string past
        // the end, so a wrong number fails the comparison without stopping the program. An ASSERT
        // in here leaves the lambda, not the test.
        searchJournals(journals, {text, {}, {}}, [&](const JournalMatch &match) {
            QString shown;
            ASSERT_TRUE(readJournalText(journals.entry(match.journal).path, shown));
            EXPECT_EQ(shown.split('\n').value(match.lineNumber - 1), match.line)
                << journals.entry(match.journal).name.toStdString() << ":" << match.lineNumber;
            ++checked;
        });
    }
    // Guards against a search that finds nothing and so compares nothing. "Z" alone stands in 134
    // of the 400 mixed lines, those with i = 0, 3, up to 399.
    EXPECT_GE(checked, 140);
}

TEST_F(JournalSearchTest, AJournalPastTheCapIsSearchedUpToTheCap)
{
    // The first line takes 20 bytes with its end, the run of a's the cap less 30 and its line end
    // 2, which leaves 8 bytes below the cap: exactly "PIZZA pa". The name was already listed, so
    // no new scan is needed.
    put("EJ040311.TXT", "  ANNULATION PIZZA\r\n" + QByteArray(maxShownJournalBytes - 30, 'a')
                            + "\r\nPIZZA past the cap\r\n");
    EXPECT_EQ(search({"annulation", {}, {}}), QStringList({"EJ040311.TXT:1:  ANNULATION PIZZA"}));
    EXPECT_EQ(search({"past the cap", {}, {}}), QStringList());
    EXPECT_EQ(search({"PIZZA pa", {}, {}}), QStringList({"EJ040311.TXT:3:PIZZA pa"})); // the cut line
}

TEST_F(JournalSearchTest, LinesComeInTheListsOrderWhateverJournalIsSearchedFirst)
{
    // Journals of very different sizes, so that the threads end them out of order.
    for (int day = 1; day <= 28; ++day)
        for (int month = 4; month <= 5; ++month)
            put(QString("EJ%1%2%3.TXT").arg(day, 2, 10, QChar('0')).arg(month, 2, 10, QChar('0')).arg(11),
                QByteArray((day * 7 + month) % 5 * 300000, 'x') + "\r\ncode " + QByteArray::number(day * 100 + month)
                    + "\r\n");
    // The x runs go from 0 to 1,200,000 bytes in steps of 300,000, while the line searched for
    // stands behind them.
    journals.scan(dir.path(), 4);
    ASSERT_EQ(journals.count(), 5 + 56);
    QList<int> order;
    QStringList lines;
    // The callback appends to plain lists without a lock, so it relies on matches being handed
    // over one at a time, also when several threads search.
    ASSERT_TRUE(searchJournals(journals, {"code", {}, {}}, [&](const JournalMatch &match) {
        order << match.journal;
        lines << match.line;
    }));
    ASSERT_EQ(order.size(), 56);
    // Index 0 is the newest day, so rising indexes mean newest first: 28 May, written as 2805,
    // opens the list and 1 April, 104, closes it.
    EXPECT_TRUE(std::is_sorted(order.cbegin(), order.cend()));
    EXPECT_EQ(lines.first(), "code 2805");
    EXPECT_EQ(lines.last(), "code 104");
}

TEST_F(JournalSearchTest, CancelledBeforeTheNextJournal)
{
    QStringList found;
    int asked = 0;
    const bool done = searchJournals(
        journals, {"pizza", {}, {}}, [&](const JournalMatch &match) { found << journals.entry(match.journal).name; },
        [&] { return ++asked > 2; });
    EXPECT_FALSE(done);
    EXPECT_EQ(found, QStringList({"EJ040311.TXT"}));
}

TEST(JournalMatcherTest, PositionsInAShownText)
{
    // Positions count characters, not UTF-8 bytes: the second "CAFÉ" starts at 8, where bytes
    // would give 9. In "aaaaa" the search goes on behind a match, so after 0 and 2 a single letter
    // is left and finds nothing.
    const struct {
        const char *text;
        const char *shown;
        QList<qsizetype> positions;
    } cases[] = {
        {"café", "Café au CAFÉ\ncafe", {0, 8}},
        {"aa", "aaaaa", {0, 2}}, // never overlapping
        {"4,50", "4.50 4,50 4x50", {0, 5}},
        {"x", "", {}},
        {"", "abc", {}},
    };
    for (const auto &c : cases) {
        JournalMatcher matcher(QString::fromUtf8(c.text));
        EXPECT_EQ(matcher.positionsIn(QString::fromUtf8(c.shown)), c.positions) << c.text;
    }
}

TEST(JournalMatcherTest, EveryLetterFindsItsOtherCaseAndNothingElse)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    // Each byte becomes one character, so a character's position in this text is its byte value,
    // and the positions found can be compared with bytes directly.
    const QString characters = ansiToText(all);
    // The code page's letters with two cases, by their bytes: capital, small.
    QList<std::pair<int, int>> cases;
    for (int b = 'A'; b <= 'Z'; ++b)
        cases.append({b, b + 0x20});
    // The range stops at 0xde because 0xdf, ß, has no capital in the code page, and 0xff, ÿ, has
    // its capital at 0x9f, outside this pattern.
    for (int b = 0xc0; b <= 0xde; ++b)
        if (b != 0xd7) // the multiplication sign
            cases.append({b, b + 0x20});
    cases.append({{0x8a, 0x9a}, {0x8c, 0x9c}, {0x8e, 0x9e}, {0x9f, 0xff}}); // Š Œ Ž Ÿ
    for (int b = 0; b < 256; ++b) {
        // A line end cannot be part of a match, so these two characters would not find themselves.
        if (b == '\n' || b == '\r')
            continue;
        // A character without a second case finds just itself. For "a", byte 97, the answer is
        // {65, 97}, rising because the capital has the lower byte in each pair. Comma and point
        // get no exception: alone they find only themselves, unlike in "4,50".
        QList<qsizetype> expected{b};
        for (const auto &[capital, small] : std::as_const(cases))
            if (b == capital || b == small)
                expected = {capital, small};
        EXPECT_EQ(JournalMatcher(characters.at(b)).positionsIn(characters), expected) << b;
    }
}

} // namespace
