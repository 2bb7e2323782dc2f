#pragma once
// What the windows share for the whole run: the action that saves the workbook
// and the image lists of icons. Made before the pages that use it.
#include "Icons.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class QAction;

namespace zolen {

class SharedActions : public QObject {
    Q_OBJECT
public:
    SharedActions();

    // "Sauver le fichier Excel": disabled until a workbook has been built; asks
    // the main window for the save.
    QAction *saveWorkbookAction() const { return saveAction; }
    // Where the save action sends its request.
    void setMainWindow(QObject *window) { mainWindow = window; }
    QIcon icon(IconName name) const { return icons.value(name); }
    // The action's caption in the user's language, once.
    void translateActions();

private:
    QAction *saveAction;
    QPointer<QObject> mainWindow;
    QHash<IconName, QIcon> icons;
};

} // namespace zolen
