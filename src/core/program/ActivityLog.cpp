#include "ActivityLog.h"

#include "text/Translate.h"
#include "text/TextHelpers.h"

namespace zolen {

namespace {

LogSink logSink;
BreatheHook breatheHook;

} // namespace

void setLogSink(LogSink sink)
{
    logSink = std::move(sink);
}

void setBreatheHook(BreatheHook hook)
{
    breatheHook = std::move(hook);
}

BreatheHook currentBreatheHook()
{
    return breatheHook;
}

void letWindowBreathe()
{
    if (breatheHook)
        breatheHook();
}

void logLine(const QString &text)
{
    if (!logSink)
        return;
    logSink(text);
    letWindowBreathe();
}

void logError(const QString &message)
{
    logLine(QStringLiteral(" - ") + translate("Erreur") + QStringLiteral(":") + message);
}

void logFormatted(const QString &format, const QVariantList &arguments)
{
    logLine(fillFormat(format, arguments));
}

} // namespace zolen
