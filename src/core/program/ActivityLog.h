#pragma once
// The activity log: the window appends each line to its log box, the command
// line prints it.
#include <QString>
#include <QVariantList>

#include <functional>

namespace zolen {

// Receives each log line written on the thread that installed it: a run's worker
// installs its own, which hands the lines to the window's thread. Without a sink
// the log writes nothing.
using LogSink = std::function<void(const QString &line)>;
void setLogSink(LogSink sink);

// One line in the activity log.
void logLine(const QString &text);
// The error line of the log: " - Erreur:" (translated) and the message.
void logError(const QString &message);
// Fills the format (%s, %d, %%) with the arguments, then logLine.
void logFormatted(const QString &format, const QVariantList &arguments);

} // namespace zolen
