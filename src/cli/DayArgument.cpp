// A day given on the command line.
#include "CommandContext.h"

#include <QRegularExpression>

namespace zolen {

// Two tests must both pass: the pattern wants exactly four, two and two digits, and the calendar
// check refuses a well-formed 2015-02-30.
QDate parseDayArgument(const QString &option, const QString &value)
{
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const QDate day = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
    if (!form.match(value).hasMatch() || !day.isValid())
        throw UsageError(option + QStringLiteral(" wants a day YYYY-MM-DD, not ") + value);
    return day;
}

} // namespace zolen
