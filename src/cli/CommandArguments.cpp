// What the commands' argument readers share: the value of an option, a day.
#include "CommandContext.h"

#include <QRegularExpression>

namespace zolen {

// Leaves i on the value, so the caller's own loop increment passes to the next option. The value
// is taken as it stands, even when it looks like an option.
QString optionValue(const QStringList &arguments, qsizetype &i, const QString &what)
{
    const QString &option = arguments.at(i);
    if (i + 1 >= arguments.size() || arguments.at(i + 1).isEmpty())
        throw UsageError(option + QStringLiteral(" needs ") + what);
    return arguments.at(++i);
}

QDate parseDayArgument(const QString &option, const QString &value)
{
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const QDate day = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
    // The pattern fixes the digit counts; isValid refuses impossible days such as 2015-02-30.
    if (!form.match(value).hasMatch() || !day.isValid())
        throw UsageError(option + QStringLiteral(" wants a day YYYY-MM-DD, not ") + value);
    return day;
}

} // namespace zolen
