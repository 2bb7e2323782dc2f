#pragma once
// The application object: an error that escapes any event handler is shown in
// the error window, and the program goes on.
#include <QApplication>

namespace zolen {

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

    // From now on a termination request (SIGTERM, as at the end of a session)
    // closes the windows as the user would, so that what they keep is saved.
    void closeWindowsOnTermination();

private:
    static void reportCurrentError();
};

} // namespace zolen
