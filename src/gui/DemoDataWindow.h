#pragma once
// The window that writes sample register files for a demonstration
// installation: a range of days and a language, "DO IT!", the day being
// written, and "fini" at the end. Reached only from the demonstration notice.
#include <QDialog>

#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

namespace zolen {

class DemoDataWindow : public QDialog {
    Q_OBJECT

public:
    explicit DemoDataWindow(QWidget *parent = nullptr);

    // The quantity of each sale; random unless replaced.
    std::function<int()> drawQuantity;

    bool isBusy() const { return busy; }

public slots:
    // Refused while the days are being written.
    void reject() override;

private:
    void generate();

    QDateEdit *fromDate;
    QDateEdit *toDate;
    QComboBox *languageBox;
    QPushButton *doItButton;
    QLabel *dayLabel;
    bool busy = false;
};

} // namespace zolen
