#pragma once
// The activity log and the breath of long work: the window appends each line to its
// log box, the command line prints it.
#include <QString>
#include <QVariantList>
#include <functional>

namespace zolen {

// Receives each log line; the window appends it to its log box, the command
// line prints it. Without a sink the log writes nothing.
using LogSink = std::function<void(const QString &line)>;
void setLogSink(LogSink sink);

// Lets the window process pending events during long work (repaint, clicks).
// The window installs it; without one it does nothing.
using BreatheHook = std::function<void()>;
void setBreatheHook(BreatheHook hook);
// The hook installed now, so that a run can wrap it and put it back.
BreatheHook currentBreatheHook();
void letWindowBreathe();

// One line in the activity log, then a breath for the window.
void logLine(const QString &text);
// The error line of the log: " - Erreur:" (translated) and the message.
void logError(const QString &message);
// Fills the format (%s, %d, %%) with the arguments, then logLine.
void logFormatted(const QString &format, const QVariantList &arguments);

} // namespace zolen
