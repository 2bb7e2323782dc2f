// The workbook page on its own: the month list, the build on its message, the
// grid that shows the sheets, the error path and the busy guard.
#include "gui/WorkbookPage.h"

#include "CardFixtures.h"
#include "PageTestSupport.h"
#include "TestSupport.h"
#include "WindowTestSupport.h"

#include "gui/RunGuard.h"
#include "gui/SheetTableView.h"
#include "gui/WindowSettings.h"
#include "gui/WorkbookView.h"
#include "program/ActivityLog.h"
#include "text/ProgramFolder.h"
#include "text/ScreenHooks.h"

#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineSeries>
#include <QTest>
#include <QThread>

#include <atomic>
#include <gtest/gtest.h>

using namespace zolen;

using namespace cardFixtures;
using namespace pageTestSupport;
using testSupport::writeFile;
using zolen::PageMessage;
using zolen::postPageMessage;
using zolen::SheetTableView;
using zolen::WorkbookPage;
using zolen::WorkbookView;

namespace {

class WorkbookPageTest : public ::testing::Test {
protected:
    QApplication &app = application();
    // The expected month names and decimal commas depend on this locale.
    testSupport::ScopedLocale french{"fr_BE"};
    ImportTestEnvironment env{4};
    MainWindowStandIn mainWindow;
    QAction save{"Sauver le fichier Excel"};
    // Is given the addresses of mainWindow and save, so it has to go before them.
    std::unique_ptr<WorkbookPage> page;

    void SetUp() override
    {
        // The settings are global: this points the page at the test's own folder and undoes what
        // an earlier test changed in them.
        windowSettings() = env.settings;
        // Starts disabled, so that finding it enabled later proves the build did it.
        save.setEnabled(false);
        // August has a report 1 alone, September a report 1 and a report 4. That is why September
        // gets the ARTICLES PLU sheet and August does not.
        put("2013/08", "Z001_30.CSV", 1, QDate(2013, 8, 30), {{"0000", "AOUT", "1", "1.00"}});
        put("2013/09", "Z001_03.CSV", 1, QDate(2013, 9, 3), {{"0000", "CA BRUT", "4", "8.50"}});
        put("2013/09", "Z004_04.CSV", 4, QDate(2013, 9, 4), {{"0001", "CAFE", "2", "4.00"}});
        page = std::make_unique<WorkbookPage>(&mainWindow, &save);
        page->start();
    }
    void TearDown() override { page.reset(); }
    void put(const QString &month, const QString &name, int report, const QDate &day, const QList<ItemLine> &items)
    {
        writeFile(env.homeFolder() + "/DataXZ/" + month + "/" + name, csvReport(report, day, items));
    }
    // Posting merely queues the request; the events are then run until the build is over, so
    // results can be checked straight after.
    void build(int what)
    {
        postPageMessage(page.get(), PageMessage::BuildWorkbook, what);
        runPostedEvents();
    }
    QComboBox *months() { return page->findChild<QComboBox *>("cbYm"); }
    WorkbookView *sheets() { return page->findChild<WorkbookView *>("ssBook"); }
    // The sheet's tab chosen as a click on it chooses it.
    SheetTableView *table(int index)
    {
        // Choosing the tab is a side effect: it makes the sheet's table if there is none yet. As
        // cell() comes through here, tables must be counted before cells are read.
        sheets()->setCurrentIndex(index);
        return sheets()->currentTable();
    }
    // Counts the tables at any depth below the book view, shown or not.
    int madeTables() { return int(sheets()->findChildren<SheetTableView *>().size()); }
    QString cell(int sheet, int row, int column)
    {
        const QAbstractItemModel *model = table(sheet)->model();
        return model->data(model->index(row, column)).toString();
    }
    QStringList tabs()
    {
        QStringList captions;
        for (int i = 0; i < sheets()->count(); ++i)
            captions << sheets()->tabText(i);
        return captions;
    }
};

TEST_F(WorkbookPageTest, BuildsTheNewestMonthAndShowsItsSheets)
{
    EXPECT_TRUE(page->findChild<QAction *>("actRelire")->isVisible());
    build(0);
    // The newest month comes first in the list: index 0 is September, 1 is August.
    EXPECT_EQ(months()->count(), 2);
    EXPECT_EQ(months()->currentText(), QString::fromUtf8("2013 septembre"));
    EXPECT_EQ(months()->itemText(1), QString::fromUtf8("2013 août"));
    EXPECT_FALSE(page->findChild<QAction *>("actRelire")->isVisible());
    EXPECT_TRUE(save.isEnabled());
    EXPECT_EQ(tabs(), QStringList({"FONCTIONS", "ARTICLES PLU", "Graphique"}));
    // One less than the tabs, since the chart is a tab of the view but no sheet of the book.
    EXPECT_EQ(sheetCountOf(page->workbook()), 2);
    EXPECT_EQ(env.logLines(), QStringList({"Importation des fichiers dans Excel...",
                                      QString::fromUtf8(" - Zolen a trouvé des données du 03-09-13 au 04-09-13")}));
    // Row 3 is the last of the four frozen rows and holds the dates; the data starts at row 4,
    // with the first day in column 3.
    EXPECT_EQ(cell(0, 3, 3), "03-09-13");
    EXPECT_EQ(cell(0, 4, 1), "CA BRUT");
    // Amounts with two decimals, counts as they are, the ID with its zeros: as the saved file.
    EXPECT_EQ(cell(0, 4, 3), "8,50");
    EXPECT_EQ(cell(0, 8, 3), "4");
    EXPECT_EQ(cell(0, 4, 0), "0000");
    const QAbstractItemModel *model = table(0)->model();
    // The mask drops the vertical part of the alignment, which is not what is compared.
    EXPECT_EQ(model->data(model->index(4, 3), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_EQ(model->data(model->index(4, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);
    // Columns count from 0: 25 is Z, 26 is AA, 27 is AB.
    EXPECT_EQ(model->headerData(27, Qt::Horizontal, Qt::DisplayRole).toString(), "AB");
    EXPECT_EQ(table(0)->frozenRows(), 4);
    EXPECT_EQ(table(0)->frozenColumns(), 2);
    EXPECT_EQ(mainWindow.messages.size(), 0);
    EXPECT_EQ(cursorDepth(), 0);
}

// The sheets are measured and drawn in the page's font, the frozen rows and
// columns as well as the rest.
TEST_F(WorkbookPageTest, SheetsAndTheirFrozenPanesUseThePageFont)
{
    QFont large = page->font();
    large.setPixelSize(23);
    // Set before the build, because the tables are made during it and take their font from the
    // page.
    page->setFont(large);
    build(0);
    SheetTableView *shown = table(0);
    ASSERT_NE(shown, nullptr);
    for (const QWidget *part : {static_cast<QWidget *>(shown), static_cast<QWidget *>(shown->rowPane()),
                                static_cast<QWidget *>(shown->columnPane())})
        EXPECT_EQ(QFontInfo(part->font()).pixelSize(), 23);
    EXPECT_GE(shown->rowHeight(0), QFontMetrics(large).height());
}

// Only the shown sheet's table is made when the build ends; the others when
// their tab is first chosen, and a new book drops every table of the old one.
TEST_F(WorkbookPageTest, SheetTablesAreMadeWhenTheirTabIsFirstShown)
{
    build(0);
    EXPECT_EQ(madeTables(), 1);
    // Moves the tab as a user would, without table(), so the new table can come from nothing but
    // the tab change.
    QTest::keyClick(sheets()->tabBar(), Qt::Key_Right);
    EXPECT_EQ(sheets()->currentIndex(), 1);
    EXPECT_EQ(madeTables(), 2);
    ASSERT_NE(sheets()->currentTable(), nullptr);
    const QAbstractItemModel *model = sheets()->currentTable()->model();
    EXPECT_EQ(model->data(model->index(4, 1)).toString(), "CAFE");
    QTest::keyClick(sheets()->tabBar(), Qt::Key_Left);
    // Going back makes nothing new: the first table was kept.
    EXPECT_EQ(madeTables(), 2);

    // Down goes from September to August and so starts a build; the two old tables give way to
    // one.
    QTest::keyClick(months(), Qt::Key_Down);
    runPostedEvents();
    EXPECT_EQ(madeTables(), 1);
    EXPECT_EQ(cell(0, 4, 1), "AOUT");
}

// A month chosen in the list is built with the options of the moment, the
// month already shown included.
TEST_F(WorkbookPageTest, ChoosingAMonthBuildsOnlyThatMonthEvenTheSameAgain)
{
    build(0);
    QTest::keyClick(months(), Qt::Key_Down);
    runPostedEvents();
    EXPECT_EQ(months()->count(), 2);
    EXPECT_EQ(tabs(), QStringList({"FONCTIONS", "Graphique"}));
    EXPECT_EQ(cell(0, 4, 1), "AOUT");
    EXPECT_EQ(env.logLines().last(), QString::fromUtf8(" - Zolen a trouvé des données du 30-08-13 au 30-08-13"));

    windowTest::chooseInList(months(), 0);
    runPostedEvents();
    EXPECT_EQ(tabs(), QStringList({"FONCTIONS", "ARTICLES PLU", "Graphique"}));
    windowSettings().options.pluItems = false;
    // Index 0 is already the current one, so the build must follow from the choice itself, not
    // from a change of index. The ARTICLES PLU sheet goes although its report is still in the
    // store, because the option is now off.
    windowTest::chooseInList(months(), 0);
    runPostedEvents();
    EXPECT_EQ(months()->currentText(), QString::fromUtf8("2013 septembre"));
    EXPECT_EQ(tabs(), QStringList({"FONCTIONS", "Graphique"}));
}

TEST_F(WorkbookPageTest, ChartShowsTheMonthAgainstTheMonthsCompared)
{
    // September 2013 adds up to 8.50 + 1.50 = 10.00, August to 1.00 + 10.00 = 11.00, and September
    // 2012 is 20.00. The changes are therefore -1/11 = -9,1 % and -10/20 = -50,0 %.
    put("2013/08", "Z001_31.CSV", 1, QDate(2013, 8, 31), {{"0000", "CA BRUT", "2", "10.00"}});
    put("2013/09", "Z001_20.CSV", 1, QDate(2013, 9, 20), {{"0000", "CA BRUT", "1", "1.50"}});
    put("2012/09", "Z001_05.CSV", 1, QDate(2012, 9, 5), {{"0000", "CA BRUT", "1", "20.00"}});
    build(0);
    ASSERT_EQ(tabs().last(), "Graphique");
    QWidget *chart = sheets()->widget(sheets()->count() - 1);
    EXPECT_EQ(chart->findChild<QLabel *>("lblTurnover")->text().toStdString(),
              QString::fromUtf8("Chiffre d'affaires brut par jour (ligne CA BRUT du rapport des fonctions)\n"
                                "Total du mois: 10,00\n"
                                "Mois précédent: 11,00 (-9,1 %)\n" // the fixture's 30 August is on the same row
                                "Même mois un an plus tôt: 20,00 (-50,0 %)")
                  .toStdString());
    const QList<QAbstractSeries *> series = chart->findChild<QChartView *>("chartTurnover")->chart()->series();
    // Bars for the month, then a line for the month before; the casts below rely on that order.
    // The year before appears in the text alone.
    ASSERT_EQ(series.size(), 2);
    const QBarSet *days = static_cast<QBarSeries *>(series.at(0))->barSets().value(0);
    ASSERT_EQ(days->count(), 31); // August has a 31st
    // Positions count from 0, so the 3rd is at 2 and the 20th at 19.
    EXPECT_EQ(days->at(2), 8.5);
    EXPECT_EQ(days->at(19), 1.5);
    EXPECT_EQ(days->sum(), 10);
    const QList<QPointF> previous = static_cast<QLineSeries *>(series.at(1))->points();
    // The x values count the same way: 29 and 30 are 30 and 31 August.
    EXPECT_EQ(previous, QList<QPointF>({{29, 1}, {30, 10}})); // only the days with figures

    windowTest::chooseInList(months(), months()->findText(QString::fromUtf8("2012 septembre")));
    runPostedEvents();
    // The build has replaced the tabs, so the chart must be fetched again; the earlier pointer
    // belongs to the previous book.
    chart = sheets()->widget(sheets()->count() - 1);
    EXPECT_TRUE(chart->findChild<QLabel *>("lblTurnover")->text().endsWith(
        QString::fromUtf8("Mois précédent: aucune donnée\nMême mois un an plus tôt: aucune donnée")));
    // With no figures for August 2012 there is no line, and the bars stand alone.
    EXPECT_EQ(chart->findChild<QChartView *>("chartTurnover")->chart()->series().size(), 1);
}

TEST_F(WorkbookPageTest, EmptyStoreWritesNothingAndTurnsSavingOff)
{
    // Fills the page first, so that the empty build has something to clear.
    build(0);
    EXPECT_TRUE(save.isEnabled());
    QDir(env.homeFolder() + "/DataXZ/2013").removeRecursively();
    build(0); // the previous month's tables must not come back
    EXPECT_EQ(months()->count(), 0);
    EXPECT_EQ(sheets()->count(), 0);
    EXPECT_EQ(sheetCountOf(page->workbook()), 0);
    // The starting line stays the last one: no line about data found follows it.
    EXPECT_EQ(env.logLines().last(), "Importation des fichiers dans Excel...");
    EXPECT_FALSE(save.isEnabled()); // a book without a sheet cannot be saved
}

TEST_F(WorkbookPageTest, FailedBuildLogsAndReturnsToTheImportPage)
{
    // The amount "x" is no number, so this one report makes the build fail. The month's other
    // reports are good, yet no sheet may be shown.
    put("2013/09", "Z004_05.CSV", 4, QDate(2013, 9, 5), {{"0002", "B", "1", "x"}});
    build(0);
    EXPECT_EQ(mainWindow.messages, (QList<QPair<int, int>>{{1048, 1}}));
    EXPECT_TRUE(env.logLines().last().startsWith(" - Erreur:Z004_05.CSV")) << env.logLines().last().toStdString();
    EXPECT_FALSE(save.isEnabled());
    EXPECT_EQ(sheets()->count(), 0);
    // The failing path too must take back the busy cursor and free the page.
    EXPECT_EQ(cursorDepth(), 0);
    EXPECT_FALSE(page->isBusy());
}

TEST_F(WorkbookPageTest, RequestsDuringARunWaitForItsEndTheLatestKept)
{
    build(0);
    // Another run (an import) holds the worker until released.
    std::atomic<bool> released = false;
    QObject importPage;
    // The first function runs on the worker thread and waits there until the test, on its own
    // thread, sets released; the flag is atomic because both threads use it.
    ASSERT_TRUE(RunGuard::instance().start(&importPage, [&] {
        while (!released)
            QThread::msleep(1);
    }, [] {}));
    postPageMessage(page.get(), PageMessage::BuildWorkbook, 0);
    postPageMessage(page.get(), PageMessage::BuildWorkbook, 1);
    // Delivers the two requests without waiting for the run, which cannot end before released is
    // set.
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(months()->isEnabled());
    EXPECT_EQ(env.logLines().count("Importation des fichiers dans Excel..."), 1);
    released = true;
    runPostedEvents();
    // Two requests were waiting, but the log gains a single start: the later one replaced the
    // earlier.
    EXPECT_EQ(env.logLines().count("Importation des fichiers dans Excel..."), 2);
    // Requests during a build wait for it too.
    postPageMessage(page.get(), PageMessage::BuildWorkbook, 1);
    // Delivers the request so that its build can begin before the next one is posted.
    QCoreApplication::sendPostedEvents();
    postPageMessage(page.get(), PageMessage::BuildWorkbook, 1);
    runPostedEvents();
    // Each build's lines stay together: no build started inside another.
    const QStringList log = env.logLines();
    // A build logs a start line and then a result line, so the log is read in pairs; a build begun
    // inside another would put two start lines together.
    for (int i = 0; i + 1 < log.size(); i += 2) {
        EXPECT_EQ(log[i], "Importation des fichiers dans Excel...");
        EXPECT_TRUE(log[i + 1].startsWith(QString::fromUtf8(" - Zolen a trouvé")));
    }
    // The first two builds give four lines and the last requests at least two more.
    EXPECT_GE(log.size(), 6);
    EXPECT_TRUE(months()->isEnabled());
}

} // namespace
