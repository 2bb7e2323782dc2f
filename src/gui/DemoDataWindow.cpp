/*
 * Takes a range of days and a language and has RunGuard run the writing of the sample files. The
 * work reports each day as a progress position, which comes back to the day label, and leaves its
 * error text, if any, in failure. When the run ends, generated unlocks the window and queues the
 * closing message. busy is true from a started run until then, and the window refuses to close
 * meanwhile.
 */
#include "DemoDataWindow.h"

#include "DialogRunner.h"
#include "RunGuard.h"
#include "WindowTexts.h"

#include "demo/DemoDataGenerator.h"
#include "text/ProgramFolder.h"
#include "text/TextHelpers.h"

#include <QComboBox>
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
    // Push buttons in a QDialog are auto-default, so without this Enter in a date field could
    // press the button and start the writing.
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
    // Comes last, once the labels exist and the two fixed texts carry their tag.
    translateWindow(this);
}

DemoDataWindow::~DemoDataWindow()
{
    // Both functions handed to the guard hold this window, so the run has to be given up before
    // the window's fields go.
    RunGuard::instance().abandonRun(this);
}

void DemoDataWindow::reject()
{
    // Escape and the title bar's close button both end up here.
    if (!busy)
        QDialog::reject();
}

void DemoDataWindow::generate()
{
    // The choices are copied out of the widgets here, on the GUI thread, because the work runs on
    // another one and must not touch widgets.
    const auto write = [this, folder = programFolder(), language = languageBox->currentText(),
                        from = fromDate->date(), to = toDate->date(), draw = drawQuantity] {
        // Otherwise a run that succeeds after a failed one would still report the old error.
        failure.clear();
        try {
            DemoDataGenerator generator(folder, language);
            if (draw)
                generator.setQuantityDraw(draw);
            generator.generateDays(from, to, [](const QDate &day) {
                // The qualifier picks the free function: the bare name would find this class's own
                // member first, and that one sets a label.
                zolen::setProgressPosition(ProgressBar::Files, dateToDayNumber(day));
            });
        } catch (const Error &error) {
            failure = error.message();
        }
    };
    // When the guard refuses the run, nothing has changed yet: busy stays false and the button
    // stays usable.
    if (!RunGuard::instance().start(this, write, [this] { generated(); }, this))
        return;
    busy = true;
    doItButton->setEnabled(false);
}

void DemoDataWindow::setProgressPosition(ProgressBar, int day)
{
    dayLabel->setText(dateToShortText(day));
}

void DemoDataWindow::generated()
{
    busy = false;
    doItButton->setEnabled(true);
    // Once the run has ended: the message window waits for its answer.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (failure.isEmpty())
                showInfo(QStringLiteral("fini"));
            else
                showError(failure);
        },
        Qt::QueuedConnection);
}

} // namespace zolen
