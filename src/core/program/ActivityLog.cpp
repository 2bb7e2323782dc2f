/*
 * Passes each log line to the sink installed on the calling thread; the error and formatted forms
 * build their text first, then go through logLine like any other.
 */
#include "ActivityLog.h"

#include "text/TextHelpers.h"
#include "text/Translate.h"

namespace zolen {

namespace {

thread_local LogSink logSink;

} // namespace

void setLogSink(LogSink sink)
{
    logSink = std::move(sink);
}

void logLine(const QString &text)
{
    if (logSink)
        logSink(text);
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
