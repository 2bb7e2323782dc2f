#pragma once
// SIGINT and SIGTERM as a Qt signal, so that a waiting command ends cleanly from its
// event loop: a signal that comes during an import lets the import finish first.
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
