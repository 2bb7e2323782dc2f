/*
 * Loads the shared icons and creates the save action, which only posts a request to the main
 * window, so the save runs after the click has been handled.
 */
#include "SharedActions.h"

#include "PageMessages.h"
#include "WindowTexts.h"

#include <QAction>

namespace zolen {

SharedActions::SharedActions()
{
    for (IconName name : {IconName::Files, IconName::Workbook, IconName::Journals, IconName::Options,
                          IconName::About, IconName::Quit, IconName::Save})
        icons.insert(name, zolenIcon(name));
    saveAction = new QAction(icons.value(IconName::Save), QStringLiteral("Sauver le fichier Excel"), this);
    saveAction->setObjectName(QStringLiteral("actSaveExcel"));
    saveAction->setEnabled(false);
    connect(saveAction, &QAction::triggered, this, [this] {
        // The QPointer is null before setMainWindow and after the window is destroyed; the click
        // then does nothing.
        if (mainWindow)
            postPageMessage(mainWindow, PageMessage::SaveWorkbook);
    });
}

void SharedActions::translateActions()
{
    translateComponent(saveAction);
}

} // namespace zolen
