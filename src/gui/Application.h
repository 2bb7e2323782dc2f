#pragma once
// The application object: an error that escapes any event handler is shown in
// the error window, and the program goes on.
#include <QApplication>

namespace zolen {

class StopSignals;

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
    // The general error report: the message in the error window.
    static void reportError(const QString &message);
    // Runs the work; an error it raises goes to the general error report.
    template <typename Work>
    static void reportingErrors(Work work)
    {
        try {
            work();
        } catch (...) {
            reportCurrentError();
        }
    }

    // The message of the error being handled, inside a catch block.
    static QString currentErrorMessage();

    // From now on SIGTERM (as at the end of a session) or SIGINT closes the windows
    // as the user would, so that what they keep is saved.
    void closeWindowsOnStopSignals();
    // Once asked to stop, no window opens any more: a question not yet asked, or
    // the main window behind the first start's questions, would keep the program up.
    static bool stopRequested() { return stopping; }

private:
    static void reportCurrentError();

    static bool stopping;
    StopSignals *stopSignals = nullptr;
};

} // namespace zolen
