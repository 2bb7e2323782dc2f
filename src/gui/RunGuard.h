#pragma once
// One long run at a time in the whole window: an import and a workbook build
// both let the window process events, and neither may start inside the other.
#include <QObject>

#include "program/ActivityLog.h"
#include "program/Options.h"

namespace zolen {

class RunGuard : public QObject {
    Q_OBJECT
public:
    static RunGuard &instance();
    bool isBusy() const { return busy; }

signals:
    // True when a run starts, false when it has ended: pages disable their
    // controls meanwhile and post again the requests they deferred.
    void busyChanged(bool busy);

private:
    friend class ActiveRun;
    bool busy = false;
};

// The settings a run reads while it goes on: the register model and the options.
struct RunSettings {
    int model = 0;
    Options options;

    static RunSettings current();
    void apply() const;
    bool operator==(const RunSettings &) const = default;
};

// Marks one run for its scope. The run keeps the settings of its start: a
// change made meanwhile (on the options page) takes effect when it ends, so a
// month is never read half with one register layout and half with another.
class ActiveRun {
public:
    // Only when the guard is not busy.
    ActiveRun();
    ~ActiveRun();
    ActiveRun(const ActiveRun &) = delete;
    ActiveRun &operator=(const ActiveRun &) = delete;

private:
    void breathe();

    RunSettings started;
    RunSettings changedMeanwhile;
    bool changed = false;
    BreatheHook previousHook;
};

} // namespace zolen
