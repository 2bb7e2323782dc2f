#pragma once
// The demonstration notice along the bottom of the main window: shown only in
// demonstration mode, left alone by the window-text translation (tag 99), and
// the one way to the sample-data window (a double-click with Ctrl and Shift held).
#include <QLabel>

namespace zolen {

class DemoNotice : public QLabel {
    Q_OBJECT

public:
    explicit DemoNotice(QWidget *parent = nullptr);

signals:
    // The sample-data window is asked for.
    void generatorRequested();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

} // namespace zolen
