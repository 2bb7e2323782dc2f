/*
 * Builds the chosen month's workbook in the background and shows it with a chart tab. The search
 * action, the month list and the end of another run all post a BuildWorkbook message; event()
 * starts the build or defers it while RunGuard is busy. buildWorkbook() empties what is shown and
 * hands the run its own book to fill, and buildDone() moves the sheets into the book the view and
 * the save action use. Between these two calls the tables, the new book and the figures belong to
 * the run and must be left alone.
 */
#include "WorkbookPage.h"

#include "ActionButton.h"
#include "RunGuard.h"
#include "TurnoverChart.h"
#include "WindowSettings.h"
#include "WorkbookView.h"

#include "program/ActivityLog.h"
#include "program/Progress.h"
#include "program/StoreFolders.h"
#include "reports/MonthWorkbook.h"
#include "text/ProgramFolder.h"
#include "text/ScreenHooks.h"
#include "text/Translate.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace zolen {

namespace {

// The chart's figures: the month just read, and the months compared read for their
// functions and hourly reports only (on the build's thread). A month compared that
// the store lacks, or that cannot be read, is left out of the comparison.
TurnoverFigures turnoverFigures(ReportTables &tables, const QDate &month, const QString &previousFolder,
                                const QString &yearBeforeFolder, const RunSettings &settings)
{
    // An Error from one compared month ends here, so that it costs its own comparison and not the
    // finished workbook; other exceptions pass on.
    const auto readCompared = [&](const QString &folder) {
        try {
            if (!folder.isEmpty())
                return readGrossTurnover(folder, settings.model, settings.options.allLines);
        } catch (const Error &) {
        }
        return MonthTurnover{};
    };
    // The values go by position and must follow the order of the fields in TurnoverFigures. The
    // month shown comes from the tables the build has just filled, without a second reading.
    return {month, grossTurnoverOf(tables), readCompared(previousFolder), readCompared(yearBeforeFolder)};
}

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
    // The walk leaves tooltips alone.
    searchAction->setToolTip(translate(QStringLiteral("Rechercher les années / mois")));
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
    // The save action may be null, so each use of it in this class is checked.
    if (saveAction)
        top->addWidget(new ActionButton(saveAction, "cxButton1", this));
    top->addWidget(progress, 1);
    top->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(view, 1);

    // 0 has the month list read again, 1 keeps the list and builds the month chosen in it.
    connect(searchAction, &QAction::triggered, this, [this] { postPageMessage(this, PageMessage::BuildWorkbook, 0); });
    // Only the user's choice builds, the month already shown included: the list
    // filled by a build must not start another.
    connect(monthList, &QComboBox::activated, this, [this] { postPageMessage(this, PageMessage::BuildWorkbook, 1); });
    connect(&RunGuard::instance(), &RunGuard::busyChanged, this, [this](bool busy) {
        monthList->setEnabled(!busy);
        searchAction->setEnabled(!busy);
        // The request is posted, not run inside the signal, and passes through event() again: if
        // another run has started by then, it is deferred once more.
        if (!busy && deferred)
            postPageMessage(this, PageMessage::BuildWorkbook, *deferred);
        if (!busy)
            deferred.reset();
    });
}

WorkbookPage::~WorkbookPage()
{
    // Being busy may also mean an import. builtBook is set just while this page's build runs, so
    // it tells whether the pushed cursor is ours to pop.
    if (RunGuard::instance().isBusy() && builtBook)
        popCursor(); // the build's busy cursor
    // Comes before the members are destroyed, since a running build writes into the tables and
    // builtBook.
    RunGuard::instance().abandonRun(this);
    view->clear(); // the tables read the book, which goes first
}

void WorkbookPage::start()
{
    // The list stays empty until a build request with 0 fills it.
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
    // The cast relies on the type check above.
    const int what = static_cast<PageMessageEvent *>(event)->argument();
    const RunGuard &guard = RunGuard::instance();
    if (guard.isBusy())
        deferred = what; // the latest request, once the running import or build has ended
    else if (guard.mayStart())
        buildWorkbook(what);
    return true;
}

bool WorkbookPage::isOutOfDate() const
{
    // With no month built there is nothing to be out of date; this also holds while a build runs,
    // as buildWorkbook() resets builtWith first.
    if (!builtWith)
        return false;
    const RunSettings &now = windowSettings();
    const Options &was = builtWith->options;
    const Options &is = now.options;
    // The fields are compared one by one, so an option that a build starts to read must be added
    // here, or changing it would leave an old book unnoticed.
    return builtWith->model != now.model || was.allLines != is.allLines || was.showZeros != is.showZeros
           || was.functions != is.functions || was.transactions != is.transactions || was.pluItems != is.pluItems
           || was.departments != is.departments || was.groups != is.groups || was.hourly != is.hourly
           || was.cashiers != is.cashiers || was.eanItems != is.eanItems || was.includeXReports != is.includeXReports;
}

void WorkbookPage::buildWorkbook(int what)
{
    if (saveAction)
        saveAction->setEnabled(false); // the book is being remade
    // The view lets go of the book before it is emptied, because its tables read from it.
    view->clear();
    clearBook(book);
    tables->clearTables(); // no month shown: the previous month's sheets must not come back
    builtWith.reset();
    if (what == 0)
        rereadMonths();
    searchAction->setVisible(false); // later months are chosen in the list
    const QString folder = chosenMonthFolder();
    // With no month to build, the emptied book is shown and no run starts, so builtWith stays
    // unset.
    if (folder.isEmpty()) {
        logLine(translate("Importation des fichiers dans Excel") + "...");
        view->showWorkbook(book);
        return;
    }
    // One copy serves both the build and builtWith, so isOutOfDate() compares with what the build
    // really used, even if an option changes meanwhile.
    const RunSettings settings = windowSettings();
    // The run fills a book of its own, so the view can go on reading the other one on the window's
    // thread.
    builtBook = std::make_unique<Workbook>();
    builtFigures.reset();
    // Holds a value here: the folder that is not empty came from the same choice.
    const std::optional<StoreMonth> shown = chosenMonth();
    const QDate month(shown->year, shown->month, 1);
    // January 2026 is compared with December 2025 and January 2025; a month the store lacks gives
    // an empty folder.
    const QString previous = monthFolderOf(month.addMonths(-1));
    const QString yearBefore = monthFolderOf(month.addYears(-1));
    // Pushed once for each build and popped once: below if the run is refused, in buildDone() at
    // its end, or in the destructor.
    pushHourglass();
    // The run gets plain pointers to the tables and the new book, whose owners must keep them
    // until it has ended.
    const bool started = RunGuard::instance().start(
        this,
        [this, folder, settings, month, previous, yearBefore, tables = tables.get(), filled = builtBook.get()] {
            built = buildMonthWorkbook(*tables, *filled, folder, settings);
            // The figures are worked out from the filled tables, so they need a build that ran to
            // its end.
            if (built)
                builtFigures = turnoverFigures(*tables, month, previous, yearBefore, settings);
        },
        [this, settings] {
            builtWith = settings;
            buildDone();
        },
        this);
    if (!started) {
        popCursor();
        builtBook.reset();
    }
}

void WorkbookPage::buildDone()
{
    popCursor();
    // The sheets are replaced inside the same book object, as workbook() hands out a reference to
    // it.
    book.replaceSheets(*builtBook);
    // Also tells the destructor that no cursor of this page is left to pop.
    builtBook.reset();
    view->showWorkbook(book);
    if (builtFigures) {
        // Added after the sheets are shown, so its tab comes last; the view is its parent and
        // deletes it.
        auto *chart = new TurnoverChart(*builtFigures, view);
        chart->setObjectName("tabChart");
        view->addTab(chart, translate("Graphique"));
    }
    // A book without a sheet cannot be saved.
    if (built && saveAction && sheetCountOf(book) > 0)
        saveAction->setEnabled(true);
    // A build that did not finish sends the user to the import page by a message to the main
    // window.
    if (!built)
        postPageMessage(mainWindow, PageMessage::ShowImportPage, 1);
}

void WorkbookPage::rereadMonths()
{
    months.scan(storeRootFolder());
    QStringList captions;
    months.fillCaptions(captions);
    monthList->clear();
    monthList->addItems(captions);
    // Selects the first month, or none in an empty list. Setting the index in code does not emit
    // activated, so no second build is asked for.
    monthList->setCurrentIndex(captions.isEmpty() ? -1 : 0);
}

QString WorkbookPage::monthFolderOf(const QDate &month) const
{
    const int index = months.indexOfMonth(month.year(), month.month());
    return index < 0 ? QString() : months.monthAt(index).monthPath;
}

std::optional<StoreMonth> WorkbookPage::chosenMonth() const
{
    const QString caption = monthList->currentText();
    if (caption.isEmpty() || months.count() == 0)
        return std::nullopt;
    // The month is found by its caption, not by its row in the list.
    return months.monthAt(months.indexOfCaption(caption));
}

QString WorkbookPage::chosenMonthFolder() const
{
    const std::optional<StoreMonth> month = chosenMonth();
    return month ? month->monthPath : QString();
}

QString WorkbookPage::chosenMonthName() const
{
    const std::optional<StoreMonth> month = chosenMonth();
    // The month is padded to two digits, so March 2026 gives "2026-03" and names sort by date.
    return month ? QStringLiteral("%1-%2").arg(month->year).arg(month->month, 2, 10, QLatin1Char('0')) : QString();
}

void WorkbookPage::startProgress(ProgressBar, const QString &, int maximum)
{
    // A range from 0 to 0 would turn the bar into Qt's endless busy indicator, so an empty task
    // gets a maximum of 1.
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
