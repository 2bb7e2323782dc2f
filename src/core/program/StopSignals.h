#pragma once
// SIGINT and SIGTERM as a Qt signal, so that the program ends from its event loop
// as the user would end it: a command lets its import finish, the window program
// closes its windows and saves what they keep.
#include <QObject>

class QSocketNotifier;

namespace zolen {

class StopSignals : public QObject {
    Q_OBJECT

public:
    explicit StopSignals(QObject *parent = nullptr);
    ~StopSignals() override;

signals:
    void stopRequested();

private:
    QSocketNotifier *notifier = nullptr;
};

} // namespace zolen
