#pragma once
// A button that follows its action: caption, icon, hint, enabled state and
// visibility (a plain tool button does not hide with its action).
#include <QToolButton>

namespace zolen {

class ActionButton : public QToolButton {
    Q_OBJECT
public:
    // large: a tall button with its icon above the caption.
    ActionButton(QAction *action, const char *name, QWidget *parent, bool large = false);

private:
    void follow();
};

} // namespace zolen
