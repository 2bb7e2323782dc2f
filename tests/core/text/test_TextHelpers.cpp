/*
 * Pins down the text, date and number conversions with tables of expected results and with seeded
 * random comparisons. The tables run row by row, under a ScopedLocale where the regional decimal
 * sign or day name matters. The random tests hold the reading, writing and rounding functions
 * against a reference: std::from_chars, QString::number, or a round trip through generalFloatText
 * and tryLocaleTextToFloat. Where the last bit or the sign of zero counts, the doubles are
 * compared as bit patterns.
 */
#include "text/TextHelpers.h"

#include "TestSupport.h"

#include <QDate>

#include <bit>
#include <charconv>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using namespace zolen;

using testSupport::ScopedLocale;

TEST(DateHelpers, DayNumbersFollowTheCalendarFrom30December1899)
{
    EXPECT_EQ(dateToDayNumber(QDate(1899, 12, 30)), 0);
    // From 30 December 1899 it is 2 days to 1 January 1900, then 31 + 28 days to 1 March, which
    // makes 61: 1900 has no 29 February here.
    EXPECT_EQ(dateToDayNumber(QDate(1900, 3, 1)), 61);
    EXPECT_EQ(dateToDayNumber(QDate(2013, 8, 31)), 41517);
    EXPECT_EQ(dayNumberToDate(41517.75), QDate(2013, 8, 31)); // time of day is dropped
    // 2020 is a leap year, so 29 February lies between the two dates.
    EXPECT_EQ(dateToDayNumber(QDate(2020, 3, 1)) - dateToDayNumber(QDate(2020, 2, 28)), 2);
}

TEST(DateHelpers, ShortTextIsDayMonthYearWithLiteralHyphens)
{
    const ScopedLocale german(QStringLiteral("de_DE")); // regional separator is "."
    EXPECT_EQ(dateToShortText(dateToDayNumber(QDate(2013, 8, 31))), QStringLiteral("31-08-13"));
    EXPECT_EQ(dateToShortText(dateToDayNumber(QDate(2020, 1, 1))), QStringLiteral("01-01-20"));
    EXPECT_EQ(dateToShortText(dateToDayNumber(QDate(2000, 12, 9)) + 0.5), QStringLiteral("09-12-00"));
}

TEST(DateHelpers, ShortDayTextAddsTheRegionalWeekday)
{
    const double saturday = dateToDayNumber(QDate(2013, 8, 31));
    {
        const ScopedLocale french(QStringLiteral("fr_BE"));
        // Qt numbers the days from Monday = 1, so 6 is Saturday. The expected name comes from
        // QLocale because the exact abbreviation, such as a closing point, belongs to the locale
        // data; the next check still requires it to begin with "sam".
        EXPECT_EQ(dateToShortDayText(saturday), QStringLiteral("31-08-13 ") + QLocale().dayName(6, QLocale::ShortFormat));
        EXPECT_TRUE(dateToShortDayText(saturday).startsWith(QStringLiteral("31-08-13 sam")));
    }
    const ScopedLocale english(QStringLiteral("en_US"));
    EXPECT_EQ(dateToShortDayText(saturday), QStringLiteral("31-08-13 Sat"));
}

TEST(TextReplacement, BothRegimes)
{
    struct Case { const char *pattern, *replacement, *text, *expected; };
    // The two regimes differ in whether the result is searched again. When the replacement does
    // not hold the pattern, replacing goes on until no match is left: "abbbb" becomes "abbb",
    // "abb", "ab" and then "a". When it does hold the pattern, a second search would find new
    // matches without end, so one pass has to be enough.
    const Case cases[] = {
        {",", ".", "1,2,3", "1.2.3"},
        {",", "", "1,234,567.50", "1234567.50"},
        {"aa", "a", "aaaa", "a"},            // rescans what a replacement forms
        {"  ", " ", "a      b   c", "a b c"}, // runs of blanks collapse to one
        {"ab", "a", "abbbb", "a"},
        {"a", "aa", "aa", "aaaa"},           // replacement holds the pattern: one pass
        {"x", "<x>", "xyx", "<x>y<x>"},
        {"", "z", "abc", "abc"},             // empty pattern changes nothing
        {"q", "z", "", ""},
    };
    for (const Case &c : cases) {
        QString text = QString::fromUtf8(c.text);
        replaceText(QString::fromUtf8(c.pattern), QString::fromUtf8(c.replacement), text);
        EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c.pattern << " -> " << c.replacement << " in " << c.text;
    }
}

TEST(Fields, TrailingEmptyFieldDoesNotCountButCanBeRead)
{
    struct Case { const char *text, *separator; int count; QStringList fields; };
    // fields lists field 0 up to count + 2, so the fields around the ends are checked too.
    const Case cases[] = {
        {"a,b,c", ",", 3, {"", "a", "b", "c", "", ""}},
        {"a,b,", ",", 2, {"", "a", "b", "", "", ""}},
        {"A,,C", ",", 3, {"", "A", "", "C", "", ""}},
        {",,", ",", 2, {"", "", "", "", ""}},
        {"a", ",", 1, {"", "a", "", ""}},
        {"", ",", 0, {"", "", ""}},
        {" x ;; y;;", ";;", 2, {"", " x ", " y", "", ""}}, // separator of two characters
        {"a,b", "", 1, {"", "a,b", "", ""}},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text), separator = QString::fromUtf8(c.separator);
        EXPECT_EQ(countFields(text, separator), c.count) << c.text;
        for (int n = 0; n < c.fields.size(); ++n)
            EXPECT_EQ(fieldOfText(n, text, separator), c.fields[n]) << c.text << " field " << n;
    }
    EXPECT_EQ(fieldOfText(-1, QStringLiteral("a,b"), QStringLiteral(",")), QString());
}

TEST(Texts, OccurrencesPaddingAndDigits)
{
    // Matches do not overlap: "aa" begins at three places in "aaaa", but the search resumes after
    // each match and so counts 2.
    EXPECT_EQ(countOccurrences(QStringLiteral("aaaa"), QStringLiteral("aa")), 2);
    EXPECT_EQ(countOccurrences(QStringLiteral("%s et %s, %d"), QStringLiteral("%s")), 2);
    EXPECT_EQ(countOccurrences(QStringLiteral("Abc"), QStringLiteral("a")), 0);
    EXPECT_EQ(countOccurrences(QStringLiteral("abc"), QString()), 0);

    EXPECT_EQ(padLeft(QStringLiteral("7"), QLatin1Char('0'), 4), QStringLiteral("0007"));
    EXPECT_EQ(padRight(QStringLiteral("CA NET"), QLatin1Char(' '), 12), QStringLiteral("CA NET      "));
    // A text already longer than the width comes back whole; padding does not cut it down, so the
    // width is a minimum.
    EXPECT_EQ(padRight(QStringLiteral("ABCDEFGHIJKLMN"), QLatin1Char(' '), 12), QStringLiteral("ABCDEFGHIJKLMN"));
    EXPECT_EQ(padLeft(QStringLiteral("12345"), QLatin1Char('0'), 4), QStringLiteral("12345"));

    EXPECT_TRUE(isAllDigits(QStringLiteral("0123456789")));
    // An empty text passes, so a caller that needs at least one digit has to test for emptiness
    // separately.
    EXPECT_TRUE(isAllDigits(QString()));
    EXPECT_FALSE(isAllDigits(QStringLiteral("12a")));
    EXPECT_FALSE(isAllDigits(QStringLiteral("-12")));
    EXPECT_FALSE(isAllDigits(QString::fromUtf8("١٢"))); // digits of another script

    EXPECT_EQ(trimControls(QStringLiteral("\t - Non lu \r\n")), QStringLiteral("- Non lu"));
    // The no-break space survives at both ends, unlike with QString::trimmed, which counts it as
    // white space. Blanks and control characters such as \x01 are removed.
    EXPECT_EQ(trimControls(QString::fromUtf8("\u00a0a b\u00a0")), QString::fromUtf8("\u00a0a b\u00a0"));
    EXPECT_EQ(trimControls(QStringLiteral(" \x01 ")), QString());
}

TEST(FillFormat, FillsOnlySdAndPercent)
{
    struct Case { const char *format; QVariantList arguments; const char *expected; };
    // The argument's own value decides the text, not the letter after the percent sign: %d shows
    // 4.5 and "abc" unchanged, while 4.0 loses its empty fraction. Arguments are consumed from
    // left to right by %s and %d; %% consumes none, and surplus arguments are ignored. The last
    // row is 2 to the 40th, which does not fit in 32 bits.
    const Case cases[] = {
        {"%d fichiers ont été copiés", {12}, "12 fichiers ont été copiés"},
        {"Zolen a trouvé des données du %s au %s", {"01-03-15", "31-03-15"}, "Zolen a trouvé des données du 01-03-15 au 31-03-15"},
        {"Invalid File Id (%d)-%s", {7, "Z007_01.CSV"}, "Invalid File Id (7)-Z007_01.CSV"},
        {"100%% %s", {"ok"}, "100% ok"},
        {"TVA06%", {}, "TVA06%"},
        {"%x %n %5d %S %", {1}, "%x %n %5d %S %"},   // unknown sequences stay as written
        {"%s and %s", {"one"}, "one and %s"},        // a missing argument never crashes
        {"%s", {"a", "b"}, "a"},
        {"%s", {"%d %s"}, "%d %s"},                  // arguments are not formats
        {"%d", {4.0}, "4"},
        {"%d", {4.5}, "4.5"},
        {"%d", {"abc"}, "abc"},
        {"%s", {qlonglong(1) << 40}, "1099511627776"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fillFormat(QString::fromUtf8(c.format), c.arguments), QString::fromUtf8(c.expected)) << c.format;
}

TEST(Numbers, FloatToPointTextAlwaysUsesAPoint)
{
    for (const char *locale : {"fr_BE", "en_US"}) {
        const ScopedLocale scoped(QString::fromLatin1(locale));
        EXPECT_EQ(floatToPointText(2, 16.1), QStringLiteral("16.10")) << locale;
        EXPECT_EQ(floatToPointText(0, 2.6), QStringLiteral("3"));
        EXPECT_EQ(floatToPointText(0, 2.5), QStringLiteral("3"));   // exact halves round away from zero
        // 0.125 is exact in binary, so this is a true half and goes up to 0.13; rounding halves to
        // even would give 0.12.
        EXPECT_EQ(floatToPointText(2, 0.125), QStringLiteral("0.13"));
        EXPECT_EQ(floatToPointText(2, 1234567.891), QStringLiteral("1234567.89"));
        EXPECT_EQ(floatToPointText(2, -3.456), QStringLiteral("-3.46"));
        // A negative value that rounds to zero loses its sign, so no "-0.00" appears.
        EXPECT_EQ(floatToPointText(2, -0.001), QStringLiteral("0.00"));
    }
}

TEST(Numbers, AmountAndPointTextsReadTheSameUnderAnyLocale)
{
    struct Case { const char *text; double value; };
    // Commas are dropped wherever they stand, without a check on groups of three, so "12,50" is
    // 1250 and not twelve and a half. The point is the decimal sign even under a French locale.
    const Case cases[] = {
        {"1,234.50", 1234.5}, {"12,50", 1250}, {"-3.5", -3.5}, {"  +7 ", 7},
        {"1.5E3", 1500}, {"2e-2", 0.02}, {".5", 0.5}, {"5.", 5}, {"0", 0},
    };
    for (const char *locale : {"fr_FR", "en_US"}) {
        const ScopedLocale scoped(QString::fromLatin1(locale));
        for (const Case &c : cases)
            EXPECT_DOUBLE_EQ(amountTextToFloat(QString::fromUtf8(c.text)), c.value) << locale << " " << c.text;
        EXPECT_DOUBLE_EQ(pointTextToFloat(QStringLiteral("16.10")), 16.1) << locale;
        // The number has to fill the whole text apart from blanks around it. A blank inside, a
        // hexadecimal form, the words for infinity and not-a-number, and a value beyond the range
        // of a double such as 1e999 raise an Error instead of giving a partial or infinite result.
        for (const char *bad : {"", " ", "abc", "1.2.3", "1e", "--1", "1 2", "0x10", "inf", "nan", "1e999", "12€"}) {
            EXPECT_THROW(amountTextToFloat(QString::fromUtf8(bad)), Error) << locale << " " << bad;
        }
    }
}

TEST(Numbers, PointTextRefusesCommaUnderADecimalPointLocale)
{
    const ScopedLocale english(QStringLiteral("en_US"));
    // The comma is an error here, whereas amountTextToFloat would drop it and read 125.
    EXPECT_THROW(pointTextToFloat(QStringLiteral("12,5")), Error);
    try {
        pointTextToFloat(QStringLiteral("abc"));
        FAIL() << "no error";
    } catch (const Error &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("abc")));
    }
}

TEST(Numbers, LocaleTextUsesTheRegionalSeparatorOnly)
{
    // Shared by both halves on purpose: the 4.5 read under the French locale must still be there
    // after the failed reading under the English one.
    double value = -1;
    {
        const ScopedLocale french(QStringLiteral("fr_BE"));
        EXPECT_TRUE(tryLocaleTextToFloat(QStringLiteral("4,5"), value));
        EXPECT_DOUBLE_EQ(value, 4.5);
        EXPECT_FALSE(tryLocaleTextToFloat(QStringLiteral("4.5"), value));
        // Each occurrence of the given character becomes the regional decimal sign, with no check
        // that the outcome is a number.
        EXPECT_EQ(toDecimalSeparator(QStringLiteral("1.2.3"), QLatin1Char('.')), QStringLiteral("1,2,3"));
        EXPECT_EQ(toDecimalSeparator(QStringLiteral("1,2"), QLatin1Char(',')), QStringLiteral("1,2"));
    }
    const ScopedLocale english(QStringLiteral("en_US"));
    EXPECT_FALSE(tryLocaleTextToFloat(QStringLiteral("4,5"), value));
    EXPECT_DOUBLE_EQ(value, 4.5); // untouched on failure
    // Grouping commas are refused too, so thousands separators have to be removed before this
    // reader is called.
    EXPECT_FALSE(tryLocaleTextToFloat(QStringLiteral("1,000.5"), value));
    EXPECT_EQ(toDecimalSeparator(QStringLiteral("1,2"), QLatin1Char(',')), QStringLiteral("1.2"));
}

TEST(Numbers, GeneralFloatTextAsASpreadsheetShowsIt)
{
    struct Case { double value; const char *french, *english; };
    // The value is rounded to 15 significant digits first, and the form is chosen afterwards. A
    // whole part of up to 15 digits is written plainly and one of 16 takes an exponent, which is
    // why 999999999999999.9 turns into 1E15. On the small side 0.00001 is still plain and 0.000001
    // is 1E-6. The exponent has no plus sign and no leading zero.
    const Case cases[] = {
        {0, "0", "0"},
        {4.5, "4,5", "4.5"},
        {-4.5, "-4,5", "-4.5"},
        {1250, "1250", "1250"},
        {1234567.25, "1234567,25", "1234567.25"},
        {0.1 + 0.2, "0,3", "0.3"},                     // 15 significant digits
        {1.0 / 3, "0,333333333333333", "0.333333333333333"},
        {123456789012345, "123456789012345", "123456789012345"},
        {1234567890123456, "1,23456789012346E15", "1.23456789012346E15"},
        {1e20, "1E20", "1E20"},
        {0.00001, "0,00001", "0.00001"},
        {0.000001, "1E-6", "1E-6"},
        {-2.5e-7, "-2,5E-7", "-2.5E-7"},
        {999999999999999.9, "1E15", "1E15"},           // rounding carries into the exponent
    };
    for (const Case &c : cases) {
        {
            const ScopedLocale french(QStringLiteral("fr_BE"));
            EXPECT_EQ(generalFloatText(c.value), QString::fromUtf8(c.french)) << c.value;
        }
        const ScopedLocale english(QStringLiteral("en_US"));
        EXPECT_EQ(generalFloatText(c.value), QString::fromUtf8(c.english)) << c.value;
    }
}

TEST(Numbers, GeneralFloatTextReadsBack)
{
    for (const char *locale : {"fr_BE", "en_US"}) {
        const ScopedLocale scoped(QString::fromLatin1(locale));
        for (double value : {4.5, -1234.125, 1e20, 2.5e-7, 0.1 + 0.2, 987654.321}) {
            double read = 0;
            ASSERT_TRUE(tryLocaleTextToFloat(generalFloatText(value), read)) << locale << " " << value;
            // Rounding to 15 digits moves a value by at most 5e-15 of itself, so 1e-14 leaves room
            // for that and little more.
            EXPECT_NEAR(read, value, std::abs(value) * 1e-14) << locale;
        }
    }
}

// Short decimals take a quicker road than the C library's reader, the others are
// rebuilt for it; both must give the library's double to the last bit, or sums and
// saved cells would drift.
TEST(Numbers, ShortDecimalsReadExactlyAsTheLibraryReadsThem)
{
    const ScopedLocale english(QStringLiteral("en_US"));
    // A fixed seed gives the same sequence on each run, so a failing text can be reproduced.
    std::mt19937_64 random(20261216);
    for (int n = 0; n < 200000; ++n) {
        const int digits = 1 + int(random() % 16);
        const int decimals = int(random() % (digits + 1));
        std::string plain = random() % 2 ? "-" : "";
        for (int d = 0; d < digits; ++d) {
            // The point goes in where the decimals begin. With 3 digits and 3 decimals that is
            // before the first digit, so "0." is written; with 0 decimals the position is never
            // reached and the text stays whole.
            if (d == digits - decimals)
                plain += d == 0 ? "0." : ".";
            plain += char('0' + random() % 10);
        }
        if (random() % 4 == 0)
            plain += (random() % 2 ? "e-" : "E+") + std::to_string(random() % 30);
        double expected = 0;
        std::from_chars(plain.data(), plain.data() + plain.size(), expected);
        // std::from_chars does not accept a leading plus, so the expected value is read from the
        // unsigned form and the plus is added just to the text under test.
        const std::string text = plain.front() == '-' || random() % 2 ? plain : "+" + plain;
        double read = 0;
        ASSERT_TRUE(tryLocaleTextToFloat(QString::fromStdString(text), read)) << text;
        // Comparing bits also tells -0.0 from 0.0, which == would treat as equal.
        ASSERT_EQ(std::bit_cast<quint64>(read), std::bit_cast<quint64>(expected)) << plain;
    }
}

// Figures with cents take a quicker road than the general one; both must show what a
// spreadsheet shows (15 significant digits, no trailing zeros), sums included.
TEST(Numbers, GeneralFloatTextOfCentsAndSumsMatchesFifteenDigits)
{
    for (const char *locale : {"fr_BE", "en_US"}) {
        const ScopedLocale scoped(QString::fromLatin1(locale));
        const QString separator = QLocale().decimalPoint();
        std::mt19937_64 random(42);
        for (int n = 0; n < 100000; ++n) {
            // Whole cents up to ten billion either way; b below stays within 1000. Dividing b by 7
            // adds fractions that fill the 15 digits, beyond what a cents figure needs.
            const double a = double(qint64(random() % 2000000000000) - 1000000000000) / 100;
            const double b = double(qint64(random() % 200000) - 100000) / 100;
            for (double value : {a, a + b, b / 7}) {
                // Tiny remainders of a sum are skipped because the two notations differ there:
                // QString::number writes 1e-06 where generalFloatText writes 1E-6.
                if (value == std::trunc(value) || std::abs(value) < 1e-5)
                    continue;
                const QString expected =
                    QString::number(value, 'g', 15).replace(QLatin1Char('.'), separator);
                ASSERT_EQ(generalFloatText(value), expected) << locale << " " << value;
            }
        }
    }
}

// A running sum is kept as its general float text: what that text reads back as, to the
// last bit, whatever road the rounding takes.
TEST(Numbers, RoundingToGeneralDigitsIsWhatTheTextReadsBackAs)
{
    const ScopedLocale english(QStringLiteral("en_US"));
    // The reference road: write the value with its 15 digits, then read that text back. Both steps
    // run under the same locale, as the written separator must be the one the reader expects.
    auto throughText = [](double value) {
        double read = 0;
        EXPECT_TRUE(tryLocaleTextToFloat(generalFloatText(value), read)) << value;
        return read;
    };
    std::vector<double> values = {0.1 + 0.2, 4.35 + 0.2, 1000000.01 - 1000000, 1 - 1e-16, 0.1 - 1e-18,
                                  100 - 1e-13, 10 + 1e-14, 99999999999.99 + 0.01, -0.1 - 0.2, 2.675 + 1e-7,
                                  1e15 + 0.5, 123456789012.345, -1e-300};
    std::mt19937_64 random(20261216);
    for (int n = 0; n < 200000; ++n) {
        // Sums of cents and of longer decimals, partly cancelling, near powers of ten too.
        const double a = double(qint64(random() % 2000000000000) - 1000000000000) / 100;
        const double b = double(qint64(random() % 20000000) - 10000000) / 1000;
        // Powers from 1e-6 to 1e13. Just below such a value rounding can carry through all the
        // digits and change the exponent.
        const double ten = std::pow(10.0, double(int(random() % 20) - 6));
        values.insert(values.end(), {a + b, a - a * 0.999999, b / 7, ten + b * 1e-16, ten - ten * 1e-15,
                                     std::nextafter(ten, 0.0), a / 100 + 0.005});
        // A few units in the last place beside a cents figure or a power of ten, where the
        // 15th digit decides.
        const double beside = random() % 2 ? a / std::pow(10.0, double(random() % 12)) : ten;
        // From -40 to 40 steps of 2 to the -53rd, so up to about 4.4e-15 of the value. Half a unit
        // of the 15th digit is between 5e-16 and 5e-15 of it, so these neighbours fall on both
        // sides of the rounding limit.
        const int units = int(random() % 81) - 40;
        values.push_back(beside * (1 + units * std::ldexp(1.0, -53)));
    }
    for (double value : values)
        ASSERT_EQ(std::bit_cast<quint64>(roundToGeneralDigits(value)), std::bit_cast<quint64>(throughText(value)))
            << generalFloatText(value).toStdString();
    EXPECT_FALSE(std::signbit(roundToGeneralDigits(-0.0)));
}

TEST(Numbers, RunningSumsAreRoundedAfterEveryAddition)
{
    struct Case {
        std::vector<double> figures;
        double sum;
    };
    // Plain addition gives 0.10 + 0.20 = 0.30000000000000004, and taking off 0.30 would leave
    // about 5.6e-17. Rounded after the first step the sum is exactly 0.3, and the refund brings it
    // to 0. Rounding cannot restore digits that a subtraction has already lost, as the fourth row
    // shows.
    const Case cases[] = {
        {{0.10, 0.20, -0.30}, 0},                           // a refund that nets the day to zero
        {{0.10, 0.20}, 0.3},
        {{1, -1}, 0},
        {{1000000.01, -1000000.00}, 0.0100000000093132},   // the 15 digits of the double sum
        {{2.675, 1e-7}, 2.6750001},
        {{33.33, 33.33, 33.34}, 100},
    };
    for (const Case &c : cases) {
        double sum = 0;
        for (double figure : c.figures)
            sum = addRounded(sum, figure);
        EXPECT_EQ(sum, c.sum) << c.figures.size() << " figures, first " << c.figures.front();
        // EXPECT_EQ takes -0.0 for 0, so the sign needs its own check.
        EXPECT_FALSE(std::signbit(sum));
    }
}

// Amounts are read on the reading threads by a quicker road for the common forms; it must
// read exactly what the regional reader reads once the commas are gone, and refuse the rest.
TEST(Numbers, PlainAmountsReadAsTheirTextWithoutCommas)
{
    const ScopedLocale english(QStringLiteral("en_US"));
    // The first 40 characters are digits and the last 8 are the others. Two draws in three are
    // limited to the digits, and the third takes from the whole list, so about one character in 18
    // is not a digit. The - 1 below leaves out the closing zero of the array.
    const char pieces[] = "0123456789012345678901234567890123456789,,.. +-e";
    std::mt19937_64 random(7);
    for (int n = 0; n < 300000; ++n) {
        QString text;
        const int length = 1 + int(random() % 22);
        for (int k = 0; k < length; ++k) {
            // Mostly digits, now and then a comma, point, blank, sign or exponent.
            text += QLatin1Char(random() % 3 ? pieces[random() % 40] : pieces[random() % (sizeof pieces - 1)]);
        }
        QString withoutCommas = text;
        withoutCommas.remove(QLatin1Char(','));
        double expected = 0, read = 0;
        const bool readable = tryLocaleTextToFloat(withoutCommas, expected);
        // Refusals have to agree as well: a text that one reader accepts and the other rejects
        // fails here, before any value is compared.
        ASSERT_EQ(readPlainAmount(text, read), readable) << text.toStdString();
        if (readable) {
            ASSERT_EQ(std::bit_cast<quint64>(read), std::bit_cast<quint64>(expected)) << text.toStdString();
        }
    }
    double value = 0;
    EXPECT_TRUE(readPlainAmount(u" -1,234.50 ", value));
    EXPECT_EQ(value, -1234.5);
    EXPECT_FALSE(readPlainAmount(u"12,5\u00a0", value));  // not a plain amount: the regional reader decides
}
