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
    actSaveExcel = new QAction(icons.value(IconName::Save), QStringLiteral("Sauver le fichier Excel"), this);
    actSaveExcel->setObjectName(QStringLiteral("actSaveExcel"));
    actSaveExcel->setEnabled(false);
    connect(actSaveExcel, &QAction::triggered, this, [this] {
        if (mainWindow)
            postPageMessage(mainWindow, PageMessage::SaveWorkbook);
    });
}

void SharedActions::translateActions()
{
    translateComponent(actSaveExcel);
}

} // namespace zolen
