#include "AboutPage.h"

#include "Icons.h"

#include "text/TextHelpers.h"
#include "text/Version.h"
#include "WindowTexts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zolen {

AboutPage::AboutPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AboutPage"));
    auto *picture = new QLabel(this);
    picture->setPixmap(aboutPicture(128));
    picture->setAlignment(Qt::AlignCenter);
    lblPgm = new QLabel(QStringLiteral("Zolen"), this);
    lblPgm->setObjectName(QStringLiteral("lblPgm"));
    lblversion = new QLabel(this);
    lblversion->setObjectName(QStringLiteral("lblversion"));
    for (QLabel *label : {lblPgm, lblversion}) {
        setComponentTag(label, noTranslationTag);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
    }
    QFont nameFont = lblPgm->font();
    nameFont.setPixelSize(40);
    nameFont.setBold(true);
    lblPgm->setFont(nameFont);

    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(picture);
    layout->addWidget(lblPgm);
    layout->addWidget(lblversion);
    layout->addStretch();
}

void AboutPage::showAbout()
{
    lblversion->setText(fillFormat(QStringLiteral("v %s"), {shortVersion(QString())}));
}

} // namespace zolen
