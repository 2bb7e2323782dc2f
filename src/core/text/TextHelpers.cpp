#include "TextHelpers.h"

#include "text/Translate.h"

#include <QLocale>
#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace zolen {

namespace {

const QDate dayZero(1899, 12, 30);

QString twoDigits(int n)
{
    return padLeft(QString::number(n), QLatin1Char('0'), 2);
}

// Exact doubles: a mantissa of up to 15 digits divided by one is correctly rounded.
constexpr double powersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The regional decimal separator. Asking the system locale is slow, so the answer is kept
// while the default locale stays; kept per thread, as the workbook is saved on two.
const QString &regionalDecimalPoint()
{
    thread_local QLocale asked = QLocale::c();
    thread_local QString point = asked.decimalPoint();
    const QLocale current;
    if (!(current == asked)) {
        asked = current;
        point = current.decimalPoint();
    }
    return point;
}

// Position of the first separator at or after from, -1 when none; an empty separator
// is never found.
qsizetype findSeparator(const QString &text, const QString &separator, qsizetype from)
{
    return separator.isEmpty() ? -1 : text.indexOf(separator, from);
}

} // namespace

QDate dayNumberToDate(double dayNumber)
{
    return dayZero.addDays(static_cast<qint64>(std::trunc(dayNumber)));
}

int dateToDayNumber(const QDate &date)
{
    return static_cast<int>(dayZero.daysTo(date));
}

QString dateToShortText(double dayNumber)
{
    const QDate date = dayNumberToDate(dayNumber);
    const int year = date.year() % 100;
    return twoDigits(date.day()) + QLatin1Char('-') + twoDigits(date.month()) + QLatin1Char('-')
        + twoDigits(year < 0 ? year + 100 : year);
}

QString dateToShortDayText(double dayNumber)
{
    return dateToShortText(dayNumber) + QLatin1Char(' ')
        + QLocale().dayName(dayNumberToDate(dayNumber).dayOfWeek(), QLocale::ShortFormat);
}

QString monthCaption(int year, int month)
{
    return QString::number(year) + QLatin1Char(' ') + QLocale().standaloneMonthName(month, QLocale::LongFormat);
}

void replaceText(const QString &pattern, const QString &replacement, QString &text)
{
    if (pattern.isEmpty())
        return;
    if (replacement.contains(pattern)) {
        qsizetype at = text.indexOf(pattern);
        while (at >= 0) {
            text.replace(at, pattern.size(), replacement);
            at = text.indexOf(pattern, at + replacement.size());
        }
        return;
    }
    // The text before the first occurrence holds none, so a new occurrence can only
    // start where the replacement's left neighbours reach into it.
    qsizetype at = text.indexOf(pattern);
    while (at >= 0) {
        text.replace(at, pattern.size(), replacement);
        at = text.indexOf(pattern, qMax<qsizetype>(0, at - pattern.size() + 1));
    }
}

int countFields(QStringView text, QStringView separator)
{
    int count = 0;
    qsizetype start = 0;
    for (qsizetype at = separator.isEmpty() ? -1 : text.indexOf(separator); at >= 0;
         at = text.indexOf(separator, start)) {
        ++count;
        start = at + separator.size();
    }
    return start < text.size() ? count + 1 : count;
}

QString fieldOfText(int n, const QString &text, const QString &separator)
{
    return fieldViewOfText(n, text, separator).toString();
}

QStringView fieldViewOfText(int n, QStringView text, QStringView separator)
{
    if (n < 1 || separator.isEmpty())
        return n == 1 ? text : QStringView();
    qsizetype start = 0;
    for (int field = 1;; ++field) {
        const qsizetype at = text.indexOf(separator, start);
        if (at < 0)
            return field == n ? text.mid(start) : QStringView();
        if (field == n)
            return text.mid(start, at - start);
        start = at + separator.size();
    }
}

int countOccurrences(const QString &text, const QString &pattern)
{
    int count = 0;
    for (qsizetype at = findSeparator(text, pattern, 0); at >= 0;
         at = findSeparator(text, pattern, at + pattern.size()))
        ++count;
    return count;
}

QString toDecimalSeparator(const QString &text, QChar c)
{
    const QString &separator = regionalDecimalPoint();
    if (separator == QString(c))
        return text;
    QString result = text;
    replaceText(QString(c), separator, result);
    return result;
}

QString padRight(const QString &text, QChar fill, int width)
{
    return text.size() >= width ? text : text + QString(width - text.size(), fill);
}

QString padLeft(const QString &text, QChar fill, int width)
{
    return text.size() >= width ? text : QString(width - text.size(), fill) + text;
}

bool isAllDigits(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), isAsciiDigit);
}

QString trimControls(const QString &text)
{
    const QStringView trimmed = trimControls(QStringView(text));
    return trimmed.size() == text.size() ? text : trimmed.toString();
}

namespace {

// A %d argument: a whole number as digits; anything else as its own text, so the
// result never claims a number the argument does not hold.
QString wholeNumberText(const QVariant &argument)
{
    bool ok = false;
    if (argument.typeId() == QMetaType::Double || argument.typeId() == QMetaType::Float) {
        const double value = argument.toDouble();
        if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9e18)
            return QString::number(static_cast<qint64>(value));
        return argument.toString();
    }
    const qlonglong whole = argument.toLongLong(&ok);
    return ok ? QString::number(whole) : argument.toString();
}

} // namespace

QString fillFormat(const QString &format, const QVariantList &arguments)
{
    QString result;
    result.reserve(format.size());
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        const QChar kind = i + 1 < format.size() ? format.at(i + 1) : QChar();
        if (c != QLatin1Char('%') || kind.isNull()) {
            result += c;
        } else if (kind == QLatin1Char('%')) {
            result += c;
            ++i;
        } else if ((kind == QLatin1Char('s') || kind == QLatin1Char('d')) && next < arguments.size()) {
            const QVariant &argument = arguments.at(next++);
            result += kind == QLatin1Char('s') ? argument.toString() : wholeNumberText(argument);
            ++i;
        } else {
            result += c;
        }
    }
    return result;
}

QString withSystemReason(const QString &message, const QString &reason)
{
    return reason.isEmpty() ? message : message + QStringLiteral(" (") + reason + u')';
}

QString floatToPointText(int decimals, double value)
{
    QString text = QString::number(value, 'f', qMax(0, decimals));
    // A value that rounds to zero is written without its sign.
    if (text.startsWith(QLatin1Char('-'))
        && std::all_of(text.cbegin() + 1, text.cend(),
                       [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('.'); }))
        text.remove(0, 1);
    replaceText(QStringLiteral(","), QStringLiteral("."), text);
    return text;
}

namespace {

// Blanks around, a sign, the separator and an exponent; no thousands separator.
bool parseDecimal(QStringView text, QStringView separator, double &value)
{
    qsizetype i = 0;
    qsizetype end = text.size();
    while (i < end && text.at(i) == QLatin1Char(' '))
        ++i;
    while (end > i && text.at(end - 1) == QLatin1Char(' '))
        --end;

    bool negative = false;
    if (i < end && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    const qsizetype mantissaStart = i;
    int mantissaDigits = 0;
    int fractionDigits = 0;
    quint64 mantissa = 0;
    auto takeDigits = [&](int &taken) {
        while (i < end && isAsciiDigit(text.at(i))) {
            if (mantissa < 100000000000000000ULL)
                mantissa = mantissa * 10 + (text.at(i).unicode() - u'0');
            ++taken;
            ++i;
        }
    };
    takeDigits(mantissaDigits);
    qsizetype separatorAt = -1;
    if (!separator.isEmpty() && text.sliced(i, end - i).startsWith(separator)) {
        separatorAt = i;
        i += separator.size();
        takeDigits(fractionDigits);
        mantissaDigits += fractionDigits;
    }
    if (mantissaDigits == 0)
        return false;
    bool hasExponent = false;
    if (i < end && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        hasExponent = true;
        ++i;
        if (i < end && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
            ++i;
        int exponentDigits = 0;
        takeDigits(exponentDigits);
        if (exponentDigits == 0)
            return false;
    }
    if (i != end)
        return false;

    // Up to 15 digits and no exponent: mantissa and power of ten are both exact
    // doubles, so one division gives the correctly rounded value from_chars gives.
    if (!hasExponent && mantissaDigits <= 15) {
        const double magnitude = double(mantissa) / powersOfTen[fractionDigits];
        value = negative ? -magnitude : magnitude;
        return true;
    }

    // Otherwise rebuilt in the C form that from_chars reads: no leading "+", a point.
    QVarLengthArray<char, 64> plain;
    if (negative)
        plain.append('-');
    for (qsizetype k = mantissaStart; k < end; ++k) {
        if (k == separatorAt) {
            plain.append('.');
            k += separator.size() - 1;
        } else {
            plain.append(static_cast<char>(text.at(k).unicode()));
        }
    }
    double parsed = 0;
    const auto [ptr, error] = std::from_chars(plain.data(), plain.data() + plain.size(), parsed);
    if (error != std::errc() || ptr != plain.data() + plain.size())
        return false;
    value = parsed;
    return true;
}

// Digits, signs, points, exponents, blanks and commas only.
bool isPlainAmount(QStringView text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return isAsciiDigit(c) || c == QLatin1Char('.') || c == QLatin1Char(',')
            || c == QLatin1Char(' ') || c == QLatin1Char('+') || c == QLatin1Char('-')
            || c == QLatin1Char('e') || c == QLatin1Char('E');
    });
}

} // namespace

bool tryLocaleTextToFloat(const QString &text, double &value)
{
    return parseDecimal(text, regionalDecimalPoint(), value);
}

bool tryLocaleTextToFloat(QStringView text, QStringView decimalPoint, double &value)
{
    return parseDecimal(text, decimalPoint, value);
}

double pointTextToFloat(const QString &text)
{
    double value = 0;
    if (!tryLocaleTextToFloat(toDecimalSeparator(text, QLatin1Char('.')), value))
        throw Error(fillFormat(translate("'%s' n'est pas un nombre valide"), {text}));
    return value;
}

double amountTextToFloat(const QString &text)
{
    return amountTextToFloat(QStringView(text));
}

namespace {

// The commonest amounts in one pass: blanks, a sign, digits, a point, digits, blanks, the
// commas anywhere left out, at most 15 digits and no exponent: read as parseDecimal reads
// them once the commas are gone. False for anything else.
bool readShortAmount(QStringView text, double &value)
{
    const char16_t *at = text.utf16();
    const char16_t *const end = at + text.size();
    while (at < end && (*at == u' ' || *at == u','))
        ++at;
    bool negative = false;
    if (at < end && (*at == u'+' || *at == u'-'))
        negative = *at++ == u'-';
    quint64 mantissa = 0;
    int digits = 0, fractionDigits = 0;
    bool point = false;
    for (; at < end; ++at) {
        const char16_t c = *at;
        if (c >= u'0' && c <= u'9') {
            mantissa = mantissa * 10 + (c - u'0');
            ++digits;
            fractionDigits += point ? 1 : 0;
        } else if (c == u'.' && !point) {
            point = true;
        } else if (c != u',') {
            break;
        }
    }
    while (at < end && (*at == u' ' || *at == u','))
        ++at;
    if (at != end || digits == 0 || digits > 15)
        return false;
    const double magnitude = double(mantissa) / powersOfTen[fractionDigits];
    value = negative ? -magnitude : magnitude;
    return true;
}

} // namespace

bool readPlainAmount(QStringView text, double &value)
{
    if (readShortAmount(text, value))
        return true;
    // A plain amount reads the same in every locale: its point would become the
    // regional separator only to be read back as the separator.
    if (!isPlainAmount(text))
        return false;
    QVarLengthArray<char16_t, 32> plain;
    for (QChar c : text)
        if (c != QLatin1Char(','))
            plain.append(c.unicode());
    return parseDecimal(QStringView(plain.constData(), plain.size()), u".", value);
}

double amountTextToFloat(QStringView text)
{
    double value = 0;
    if (readPlainAmount(text, value))
        return value;
    QString plain = text.toString();
    replaceText(QStringLiteral(","), QString(), plain);
    return pointTextToFloat(plain);
}

QString generalFloatText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (value == 0)
        return QStringLiteral("0");
    if (std::abs(value) < 1e15 && value == std::trunc(value))
        return QString::number(static_cast<qint64>(value));

    const QString &separator = regionalDecimalPoint();
    // Cents, the commonest figures: when the value is exactly the double nearest to
    // n / 100, that decimal is its shortest text, so the library's search is not needed.
    if (std::abs(value) < 1e13) {
        const double cents = std::nearbyint(value * 100);
        if (cents / 100 == value) {
            const qint64 magnitude = std::llabs(static_cast<qint64>(cents));
            const int fraction = int(magnitude % 100);
            char whole[24];
            const auto end = std::to_chars(whole, whole + sizeof whole, magnitude / 100).ptr;
            QString text;
            text.reserve(int(end - whole) + separator.size() + 3);
            if (value < 0)
                text += QLatin1Char('-');
            text += QLatin1StringView(whole, end - whole);
            text += separator;
            text += QLatin1Char(char('0' + fraction / 10));
            if (fraction % 10 != 0)
                text += QLatin1Char(char('0' + fraction % 10));
            return text;
        }
    }

    char buffer[64];
    // The shortest text that reads back as the value is the 15-digit rounding,
    // trailing zeros dropped, whenever it has no more than 15 digits.
    if (std::abs(value) >= 1e-5 && std::abs(value) < 1e15) {
        const auto shortest =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
        if (shortest.ec == std::errc()) {
            const std::string_view fixed(buffer, shortest.ptr - buffer);
            const std::size_t firstSignificant = fixed.find_first_not_of("-0.");
            std::size_t significant = 0;
            for (std::size_t k = firstSignificant; k < fixed.size(); ++k)
                significant += fixed[k] != '.';
            if (significant <= 15) {
                QString text = QString::fromLatin1(fixed.data(), qsizetype(fixed.size()));
                const qsizetype point = text.indexOf(QLatin1Char('.'));
                if (point >= 0)
                    text.replace(point, 1, separator);
                return text;
            }
        }
    }

    // 15 significant digits: "d.dddddddddddddde±x".
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const std::string scientific(buffer, result.ptr);
    const std::size_t e = scientific.find('e');
    const int exponent = std::stoi(scientific.substr(e + 1));
    const bool negative = scientific.front() == '-';
    std::string digits;
    for (std::size_t k = negative ? 1 : 0; k < e; ++k)
        if (scientific[k] != '.')
            digits += scientific[k];
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    const QString allDigits = QString::fromLatin1(digits);
    QString text = negative ? QStringLiteral("-") : QString();
    if (exponent >= -5 && exponent <= 14) {
        if (exponent < 0) {
            text += QLatin1Char('0') + separator + QString(-exponent - 1, QLatin1Char('0')) + allDigits;
        } else if (allDigits.size() <= exponent + 1) {
            text += allDigits + QString(exponent + 1 - allDigits.size(), QLatin1Char('0'));
        } else {
            text += allDigits.left(exponent + 1) + separator + allDigits.mid(exponent + 1);
        }
        return text;
    }
    text += allDigits.left(1);
    if (allDigits.size() > 1)
        text += separator + allDigits.mid(1);
    return text + QLatin1Char('E') + QString::number(exponent);
}

double roundToGeneralDigits(double value)
{
    // Sums of whole figures or of figures with cents: the value is the double nearest to a
    // cents figure D (its own rounding), or lies a few units in the last place beside it.
    // Half a unit of the 15th digit is 5e-16 of D at least (below a power of ten as well),
    // and D's double is 1.2e-16 of D off D: closer than 3.5e-16 of D to that double, the
    // rounding gives D. Every sum of a month passes here, so the cents are rounded by
    // adding and taking away 1.5 x 2^52 (below 2^51 that rounds to the nearest whole number).
    const double magnitude = std::abs(value);
    if (magnitude < 1e13) {
        constexpr double roundingShift = 6755399441055744.0;
        const double cents = (value * 100 + roundingShift) - roundingShift;
        const double nearest = cents / 100;
        if (nearest == value)
            return value == 0 ? 0.0 : value;
        if (std::abs(value - nearest) < 3.5e-16 * std::abs(nearest))
            return nearest;
    } else if (!std::isfinite(value) || (magnitude < 1e15 && value == std::trunc(value))) {
        return value;
    }
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    double rounded = value;
    const auto read = std::from_chars(buffer, written.ptr, rounded);
    if (read.ec != std::errc())
        return value;
    return rounded == 0 ? 0.0 : rounded;
}

double addRounded(double sum, double value)
{
    return roundToGeneralDigits(sum + value);
}

} // namespace zolen
