#pragma once
// One long run at a time in the whole window: an import and a workbook build
// both let the window process events, and neither may start inside the other.
#include <QObject>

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

// Marks one run for its scope.
class ActiveRun {
public:
    // Only when the guard is not busy.
    ActiveRun();
    ~ActiveRun();
    ActiveRun(const ActiveRun &) = delete;
    ActiveRun &operator=(const ActiveRun &) = delete;
};

} // namespace zolen
