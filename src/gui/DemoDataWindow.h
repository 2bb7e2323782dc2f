#pragma once
// The window that writes sample register files for a demonstration
// installation: a range of days and a language, "DO IT!", the day being
// written, and "fini" at the end. Reached only from the demonstration notice.
#include "program/Progress.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

namespace zolen {

class DemoDataWindow : public QDialog, private ProgressSink {
    Q_OBJECT

public:
    explicit DemoDataWindow(QWidget *parent = nullptr);
    ~DemoDataWindow() override;

    // The quantity of each sale; random unless replaced.
    std::function<int()> drawQuantity;

    bool isBusy() const { return busy; }

public slots:
    // Refused while the days are being written.
    void reject() override;

private:
    void generate();
    void generated();
    // The day being written comes as the position of the run's progress: its day number.
    void startProgress(ProgressBar, const QString &, int) override {}
    void setProgressPosition(ProgressBar bar, int day) override;
    void endProgress(ProgressBar) override {}

    QDateEdit *fromDate;
    QDateEdit *toDate;
    QComboBox *languageBox;
    QPushButton *doItButton;
    QLabel *dayLabel;
    bool busy = false;
    QString failure;  // why the last run stopped; set on the worker
};

} // namespace zolen
