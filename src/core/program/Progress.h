#pragma once
// The progress bars of long work, shown by whoever runs it.
#include <QString>

namespace zolen {

// The bars of a long run: files of a run, and the month folders around them.
enum class ProgressBar { Files, Dirs };

// Shows the progress of long work; the window as progress bars.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void startProgress(ProgressBar bar, const QString &caption, int maximum) = 0;
    virtual void setProgressPosition(ProgressBar bar, int position) = 0;
    virtual void endProgress(ProgressBar bar) = 0;
};

// Installs the sink (not owned) for the work of the calling thread; nullptr:
// progress is not shown.
void setProgressSink(ProgressSink *sink);
void startProgress(ProgressBar bar, const QString &caption, int maximum);
void setProgressPosition(ProgressBar bar, int position);
void endProgress(ProgressBar bar);

// Hides a progress bar when the work leaves its scope, also on an error.
class ProgressScope {
public:
    explicit ProgressScope(ProgressBar bar) : bar(bar) {}
    ~ProgressScope() { endProgress(bar); }
    ProgressScope(const ProgressScope &) = delete;
    ProgressScope &operator=(const ProgressScope &) = delete;

private:
    ProgressBar bar;
};

} // namespace zolen
