#include "WorkbookPage.h"

#include "text/ProgramFolder.h"
#include "ActionButton.h"
#include "RunGuard.h"
#include "TurnoverChart.h"
#include "WindowSettings.h"
#include "WorkbookView.h"
#include "text/Translate.h"
#include "reports/MonthWorkbook.h"
#include "program/StoreFolders.h"
#include "program/ActivityLog.h"
#include "program/Progress.h"
#include "text/ScreenHooks.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace zolen {

namespace {

// The busy cursor for a scope, popped also when the build fails.
class HourglassShown {
public:
    HourglassShown() { pushHourglass(); }
    ~HourglassShown() { popCursor(); }
    HourglassShown(const HourglassShown &) = delete;
    HourglassShown &operator=(const HourglassShown &) = delete;
};

} // namespace

WorkbookPage::WorkbookPage(QObject *mainWindow, QAction *saveAction, QWidget *parent)
    : QWidget(parent), mainWindow(mainWindow), saveAction(saveAction), tables(std::make_unique<ReportTables>())
{
    auto *caption = new QLabel(QStringLiteral("Année / mois à analyser: "), this);
    caption->setObjectName("cxLabel1");
    monthList = new QComboBox(this);
    monthList->setObjectName("cbYm");
    QFont bold = monthList->font();
    bold.setBold(true);
    monthList->setFont(bold);
    monthList->setMinimumContentsLength(16);
    searchAction = new QAction(QStringLiteral("Rechercher"), this);
    searchAction->setObjectName("actRelire");
    searchAction->setToolTip(QStringLiteral("Rechercher les années / mois"));
    progress = new QProgressBar(this);
    progress->setObjectName("pb");
    progress->hide();
    view = new WorkbookView(this);
    view->setObjectName("ssBook");
    view->setProperty("tag", 99); // sheet captions are the book's, not window texts

    auto *top = new QHBoxLayout;
    top->addWidget(caption);
    top->addWidget(monthList);
    top->addWidget(new ActionButton(searchAction, "cxButton2", this));
    if (saveAction)
        top->addWidget(new ActionButton(saveAction, "cxButton1", this));
    top->addWidget(progress, 1);
    top->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(view, 1);

    connect(searchAction, &QAction::triggered, this, [this] { postPageMessage(this, PageMessage::BuildWorkbook, 0); });
    connect(monthList, &QComboBox::currentIndexChanged, this, [this] {
        if (eventsOn)
            postPageMessage(this, PageMessage::BuildWorkbook, 1);
    });
    connect(&RunGuard::instance(), &RunGuard::busyChanged, this, [this](bool busy) {
        monthList->setEnabled(!busy);
        searchAction->setEnabled(!busy);
        if (!busy && deferred)
            postPageMessage(this, PageMessage::BuildWorkbook, *deferred);
        if (!busy)
            deferred.reset();
    });
}

WorkbookPage::~WorkbookPage()
{
    view->clear(); // the tables read the book, which goes first
}

void WorkbookPage::start()
{
    eventsOn = false;
    monthList->clear();
    monthList->setCurrentIndex(-1);
}

bool WorkbookPage::isBusy() const
{
    return RunGuard::instance().isBusy();
}

bool WorkbookPage::event(QEvent *event)
{
    if (event->type() != PageMessageEvent::typeOf(PageMessage::BuildWorkbook))
        return QWidget::event(event);
    const int what = static_cast<PageMessageEvent *>(event)->argument();
    if (RunGuard::instance().isBusy())
        deferred = what; // the latest request, once the running import or build has ended
    else
        buildWorkbook(what);
    return true;
}

void WorkbookPage::buildWorkbook(int what)
{
    const RunSettings settings = windowSettings();
    ActiveRun run;
    if (saveAction)
        saveAction->setEnabled(false); // the book is being remade
    view->clear();
    clearBook(book);
    tables->clearTables(); // no month shown: the previous month's sheets must not come back
    if (what == 0)
        rereadMonths();
    searchAction->setVisible(false); // later months are chosen in the list
    HourglassShown hourglass;
    setProgressSink(this);
    const QString folder = chosenMonthFolder();
    bool built = true;
    if (folder.isEmpty())
        logLine(translate("Importation des fichiers dans Excel") + "...");
    else
        built = buildMonthWorkbook(*tables, book, folder, settings);
    setProgressSink(nullptr);
    view->showWorkbook(book);
    if (built && !folder.isEmpty())
        showTurnoverChart(settings);
    // A book without a sheet cannot be saved.
    if (built && saveAction && sheetCountOf(book) > 0)
        saveAction->setEnabled(true);
    if (!built)
        postPageMessage(mainWindow, PageMessage::ShowImportPage, 1);
}

void WorkbookPage::rereadMonths()
{
    eventsOn = false;
    try {
        months.scan(storeRootFolder());
        QStringList captions;
        months.fillCaptions(captions);
        monthList->clear();
        monthList->addItems(captions);
        monthList->setCurrentIndex(captions.isEmpty() ? -1 : 0);
    } catch (...) {
        eventsOn = true;
        throw;
    }
    eventsOn = true;
}

void WorkbookPage::showTurnoverChart(const RunSettings &settings)
{
    const StoreMonth shown = months.monthAt(months.indexOfCaption(monthList->currentText()));
    TurnoverFigures figures;
    figures.month = QDate(shown.year, shown.month, 1);
    figures.shown = grossTurnoverOf(*tables);
    // The months compared are read for their functions and hourly reports only; one
    // that cannot be read is left out of the comparison.
    const auto readCompared = [&](const QDate &month) {
        const int index = months.indexOfMonth(month.year(), month.month());
        try {
            if (index >= 0)
                return readGrossTurnover(months.monthAt(index).monthPath, settings.model, settings.options.allLines);
        } catch (const Error &) {
        }
        return MonthTurnover{};
    };
    figures.previous = readCompared(figures.month.addMonths(-1));
    figures.yearBefore = readCompared(figures.month.addYears(-1));
    auto *chart = new TurnoverChart(figures, view);
    chart->setObjectName("tabChart");
    view->addTab(chart, translate("Graphique"));
}

QString WorkbookPage::chosenMonthFolder() const
{
    const QString caption = monthList->currentText();
    if (caption.isEmpty() || months.count() == 0)
        return {};
    return months.monthAt(months.indexOfCaption(caption)).monthPath;
}

void WorkbookPage::startProgress(ProgressBar, const QString &, int maximum)
{
    progress->setRange(0, qMax(maximum, 1));
    progress->setValue(0);
    progress->show();
}

void WorkbookPage::setProgressPosition(ProgressBar, int position)
{
    progress->setValue(position);
}

void WorkbookPage::endProgress(ProgressBar)
{
    progress->hide();
}

} // namespace zolen
