/*
 * Builds a vertically centred column of picture, program name and version. The version label stays
 * empty until showAbout fills it, so that call has to come before the page is of use. Both text
 * labels are tagged to keep their text in every language.
 */
#include "AboutPage.h"

#include "Icons.h"
#include "WindowTexts.h"

#include "text/TextHelpers.h"
#include "text/Version.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zolen {

AboutPage::AboutPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AboutPage"));
    auto *picture = new QLabel(this);
    picture->setPixmap(aboutPicture(128));
    picture->setAlignment(Qt::AlignCenter);
    programNameLabel = new QLabel(QStringLiteral("Zolen"), this);
    programNameLabel->setObjectName(QStringLiteral("lblPgm"));
    programVersionLabel = new QLabel(this);
    programVersionLabel->setObjectName(QStringLiteral("lblversion"));
    for (QLabel *label : {programNameLabel, programVersionLabel}) {
        setComponentTag(label, noTranslationTag);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
    }
    // font() gives no way to change the label's font in place: a copy is altered and takes effect
    // only through setFont.
    QFont nameFont = programNameLabel->font();
    nameFont.setPixelSize(40);
    nameFont.setBold(true);
    programNameLabel->setFont(nameFont);

    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(picture);
    layout->addWidget(programNameLabel);
    layout->addWidget(programVersionLabel);
    layout->addStretch();
}

void AboutPage::showAbout()
{
    programVersionLabel->setText(fillFormat(QStringLiteral("v %s"), {shortVersion(QString())}));
}

} // namespace zolen
