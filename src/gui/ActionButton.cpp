/*
 * Ties a tool button to one action: QToolButton takes caption, icon, hint and enabled state from
 * its default action, while the changed signal drives follow for the visibility.
 */
#include "ActionButton.h"

#include <QAction>

namespace zolen {

ActionButton::ActionButton(QAction *action, const char *name, QWidget *parent, bool large) : QToolButton(parent)
{
    setObjectName(QString::fromLatin1(name));
    setDefaultAction(action);
    setToolButtonStyle(large ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
    if (large) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setMinimumHeight(56);
    }
    connect(action, &QAction::changed, this, &ActionButton::follow);
    // The signal tells only of later changes; an action hidden from the start needs this first
    // call.
    follow();
}

void ActionButton::follow()
{
    setVisible(defaultAction()->isVisible());
}

} // namespace zolen
