#include "DemoDataWindow.h"

#include "DialogRunner.h"
#include "WindowTexts.h"

#include "text/ProgramFolder.h"
#include "text/TextHelpers.h"
#include "demo/DemoDataGenerator.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace zolen {

DemoDataWindow::DemoDataWindow(QWidget *parent)
    : QDialog(parent, Qt::Tool),
      fromDate(new QDateEdit(QDate::currentDate().addDays(-30), this)),
      toDate(new QDateEdit(QDate::currentDate(), this)),
      languageBox(new QComboBox(this)),
      doItButton(new QPushButton(QStringLiteral("DO IT!"), this)),
      dayLabel(new QLabel(QStringLiteral("info"), this))
{
    setWindowTitle(QStringLiteral("Création de données de démonstration"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    fromDate->setObjectName(QStringLiteral("fromDate"));
    toDate->setObjectName(QStringLiteral("toDate"));
    for (QDateEdit *edit : {fromDate, toDate})
        edit->setCalendarPopup(true);
    languageBox->setObjectName(QStringLiteral("languageBox"));
    languageBox->addItems({QStringLiteral("FR"), QStringLiteral("NL"), QStringLiteral("DE")});
    doItButton->setObjectName(QStringLiteral("doItButton"));
    doItButton->setFixedSize(75, 50);
    doItButton->setAutoDefault(false);
    dayLabel->setObjectName(QStringLiteral("dayLabel"));
    dayLabel->setTextFormat(Qt::PlainText);

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Depuis le:"), this), 0, 0);
    layout->addWidget(fromDate, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Jusqu'au:"), this), 1, 0);
    layout->addWidget(toDate, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Langue:"), this), 2, 0);
    layout->addWidget(languageBox, 2, 1);
    layout->addWidget(doItButton, 0, 2, 2, 1);
    layout->addWidget(dayLabel, 2, 2);
    resize(329, 108);

    connect(doItButton, &QPushButton::clicked, this, &DemoDataWindow::generate);

    // "DO IT!" and "info" stay as they are in every language.
    for (QWidget *fixed : std::initializer_list<QWidget *>{doItButton, dayLabel})
        setComponentTag(fixed, noTranslationTag);
    translateWindow(this);
}

void DemoDataWindow::reject()
{
    if (!busy)
        QDialog::reject();
}

void DemoDataWindow::generate()
{
    busy = true;
    doItButton->setEnabled(false);
    QString failure;
    try {
        DemoDataGenerator generator(programFolder(), languageBox->currentText());
        if (drawQuantity)
            generator.setQuantityDraw(drawQuantity);
        generator.generateDays(fromDate->date(), toDate->date(), [this](const QDate &day) {
            dayLabel->setText(dateToShortText(dateToDayNumber(day)));
            // Repaint only: a click now must not start a second run inside this one.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const Error &error) {
        failure = error.message();
    }
    busy = false;
    doItButton->setEnabled(true);
    if (failure.isEmpty())
        showInfo(QStringLiteral("fini"));
    else
        showError(failure);
}

} // namespace zolen
