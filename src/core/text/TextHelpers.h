#pragma once
// Text, number and date helpers shared by every unit.
// Several rules differ on purpose from the usual library functions (a trailing empty
// field does not count, replacements may rescan, commas in amounts are dropped): the
// register files and the stored texts rely on them.
#include "Error.h"

#include <QDate>
#include <QString>
#include <QVariantList>

namespace zolen {

// --- Dates: day numbers count days since 30 December 1899, the time of day as fraction.
QDate dayNumberToDate(double dayNumber);
int dateToDayNumber(const QDate &date);
// "DD-MM-YY", hyphens whatever the regional date separator.
QString dateToShortText(double dayNumber);
// "DD-MM-YY ddd" with the regional abbreviated weekday name.
QString dateToShortDayText(double dayNumber);
// "2015 mars": the year and the regional name of the month (1 to 12).
QString monthCaption(int year, int month);

// --- Texts (positions from 1, exact comparisons).
// Empty pattern: nothing. When the replacement holds no pattern, occurrences formed by a
// replacement and its neighbours are replaced too; otherwise one left-to-right pass.
void replaceText(const QString &pattern, const QString &replacement, QString &text);
// Separators found from the left, plus 1 when text follows the last one.
int countFields(QStringView text, QStringView separator);
// Field n (from 1) of the same division; empty outside 1 .. separators + 1. Not trimmed.
QString fieldOfText(int n, const QString &text, const QString &separator);
// The same field as a view into the text, for splitters that read every line of a file.
QStringView fieldViewOfText(int n, QStringView text, QStringView separator);
// Non-overlapping occurrences from the left; 0 for an empty pattern.
int countOccurrences(const QString &text, const QString &pattern);
// Every c becomes the regional decimal separator (when c is not already that separator).
QString toDecimalSeparator(const QString &text, QChar c);
// Fill up to width; a longer text is returned whole.
QString padRight(const QString &text, QChar fill, int width);
QString padLeft(const QString &text, QChar fill, int width);
bool isAllDigits(const QString &text);
// The text without the characters of code 32 or below (blanks, control characters) at
// both ends; unlike QString::trimmed, other Unicode spaces stay.
QString trimControls(const QString &text);
inline QStringView trimControls(QStringView text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && text[from] <= QLatin1Char(' '))
        ++from;
    while (to > from && text[to - 1] <= QLatin1Char(' '))
        --to;
    return text.sliced(from, to - from);
}

// Fills %s and %d with the arguments in order and turns %% into %. Any other % sequence,
// and a sequence without an argument left, stays as written. Formats may come from the
// translation file, so nothing in them can reach memory the arguments do not own.
QString fillFormat(const QString &format, const QVariantList &arguments);
// A message in the program's own words, followed by the system's reason in brackets when
// there is one: the system speaks its own language, so its words never stand alone.
QString withSystemReason(const QString &message, const QString &reason);

// --- Numbers.
// Fixed notation with exactly that many decimals and a point, whatever the regional settings.
QString floatToPointText(int decimals, double value);
// Blanks around, a sign, the regional decimal separator and an exponent; no thousands
// separator. False (value untouched) when the text is not such a number.
bool tryLocaleTextToFloat(const QString &text, double &value);
// The same with the regional separator taken once by the caller (QLocale().decimalPoint()),
// for whoever reads many texts.
bool tryLocaleTextToFloat(QStringView text, QStringView decimalPoint, double &value);
// Points read as the decimal separator; raises Error when the text is not a number.
double pointTextToFloat(const QString &text);
// Register amounts: commas dropped (1,234.50 is 1234.5; 12,50 is 1250), then pointTextToFloat.
double amountTextToFloat(const QString &text);
double amountTextToFloat(QStringView text);
// An amount in the plain form (digits, commas, a point, a sign, an exponent, blanks around)
// read as amountTextToFloat reads it; false for any other text. Uses no regional setting
// and raises nothing, so any thread may read with it.
bool readPlainAmount(QStringView text, double &value);
// A number as a spreadsheet's General format shows it: at most 15 significant digits,
// the regional decimal separator, no thousands separator, "1.5E20" forms at the extremes.
QString generalFloatText(double value);
// The number that the general float text of the value reads back as: the value rounded to
// 15 significant digits (never -0).
double roundToGeneralDigits(double value);
// A running sum kept as a general float text: sum + value, rounded as that text rounds it.
// Cancelling figures (0.10 + 0.20 - 0.30) then come to 0, as their texts say.
double addRounded(double sum, double value);

} // namespace zolen
