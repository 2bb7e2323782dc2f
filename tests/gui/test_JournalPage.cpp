// The journal page on its own: the scan on its message only when the list is
// out of date, newest first, the journal shown, the widths kept.
#include "gui/JournalPage.h"

#include "CardFixtures.h"
#include "PageTestSupport.h"
#include "TestSupport.h"

#include "gui/WindowSettings.h"
#include "settings/IniFile.h"

#include <QDateEdit>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTextBlock>

#include <gtest/gtest.h>

using namespace zolen;

using namespace cardFixtures;
using namespace pageTestSupport;
using testSupport::writeFile;
using zolen::JournalPage;
using zolen::PageMessage;
using zolen::postPageMessage;

namespace {

class JournalPageTest : public ::testing::Test {
protected:
    QApplication &app = application();
    testSupport::ScopedLocale french{"fr_BE"};
    ImportTestEnvironment env{2};
    MainWindowStandIn mainWindow;
    std::unique_ptr<JournalPage> page;

    void SetUp() override
    {
        windowSettings() = env.settings;
        put("EJ010311.TXT", "premier\r\n");
        // The length is given because the zero byte would otherwise end the literal: 10 bytes up
        // to the 3, 2 for the line end, 3 for FIN and 2 more make 17. The page is expected to drop
        // the zero byte and show 0x80 as the euro sign.
        put("EJ030311.TXT", QByteArray("TOTAL\0 \x80 3\r\nFIN\r\n", 17));
        put("EJ020311.TXT", "deux\r\n");
        // The digits are day, month and year, so this is 31 February 2011: no such day, and the
        // lists expected below leave it out.
        put("EJ310211.TXT", "pas un jour\r\n");
        page = std::make_unique<JournalPage>(&mainWindow);
        page->start();
    }
    void put(const QString &name, const QByteArray &bytes) { writeFile(env.homeFolder() + "/DataXZ/" + name, bytes); }
    void scan()
    {
        // The message is only queued here; without running the posted events the list would still
        // be the old one.
        postPageMessage(page.get(), PageMessage::Scan);
        runPostedEvents();
    }
    QListView *dates() { return page->findChild<QListView *>("lbDates"); }
    QPlainTextEdit *text() { return page->findChild<QPlainTextEdit *>("cxMemo1"); }
    QLineEdit *searchField() { return page->findChild<QLineEdit *>("edSearch"); }
    QListView *found() { return page->findChild<QListView *>("lbFound"); }
    QLabel *foundCount() { return page->findChild<QLabel *>("lblFound"); }
    // What a user types, key by key, then Enter.
    void type(QWidget *widget, const QString &keys)
    {
        for (const QChar key : keys) {
            // Key code 0 with a text: the edit field inserts the event's text, so no key code has
            // to be worked out for each character.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
            QCoreApplication::sendEvent(widget, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(key));
            QCoreApplication::sendEvent(widget, &release);
        }
    }
    void press(QWidget *widget, int key)
    {
        // The opposite of typing: a key code without text, for Enter and the arrow keys.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &release);
    }
    void searchFor(const QString &text)
    {
        // Selected so that the first key typed replaces the previous search; with an empty text
        // nothing is typed and the old one stays.
        searchField()->selectAll();
        type(searchField(), text);
        press(searchField(), Qt::Key_Return);
    }
    // The window's events handled until the search has ended (the count says so).
    void waitForTheSearch()
    {
        QElapsedTimer waited;
        waited.start();
        // Relies on the label already saying "Recherche" when Enter has been handled; otherwise
        // the loop would end at once. The 20 seconds keep a stuck search from hanging the tests.
        while (foundCount()->text().startsWith("Recherche") && waited.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // A failure here leaves this helper only; the calling test goes on with its own checks.
        ASSERT_FALSE(foundCount()->text().startsWith("Recherche"));
    }
    QStringList foundTexts()
    {
        QStringList texts;
        for (int i = 0; i < found()->model()->rowCount(); ++i)
            texts << found()->model()->index(i, 0).data().toString();
        return texts;
    }
    QStringList items()
    {
        QStringList texts;
        for (int i = 0; i < dates()->model()->rowCount(); ++i)
            texts << dates()->model()->index(i, 0).data().toString();
        return texts;
    }
};

TEST_F(JournalPageTest, ListsNewestFirstAndShowsTheNewestDay)
{
    scan();
    EXPECT_EQ(items(), QStringList({"03-03-11 jeu. 00:00", "02-03-11 mer. 00:00", "01-03-11 mar. 00:00"}));
    EXPECT_EQ(text()->toPlainText(), QString::fromUtf8("TOTAL € 3\nFIN"));
    EXPECT_TRUE(QFontInfo(text()->font()).fixedPitch());

    // No scan follows: the same rows are read again and now come without the time.
    windowSettings().model = 4; // the list text follows the model when drawn
    EXPECT_EQ(items().first(), "03-03-11 jeu.");
    windowSettings().model = 2;

    dates()->setCurrentIndex(dates()->model()->index(2, 0));
    EXPECT_EQ(text()->toPlainText(), "premier");
}

TEST_F(JournalPageTest, StoreWithASingleJournalShowsIt)
{
    for (const char *name : {"EJ010311.TXT", "EJ030311.TXT", "EJ310211.TXT"})
        QFile::remove(env.homeFolder() + "/DataXZ/" + name);
    scan();
    EXPECT_EQ(items(), QStringList{"02-03-11 mer. 00:00"});
    EXPECT_EQ(dates()->currentIndex().row(), 0);
    EXPECT_EQ(text()->toPlainText(), "deux");
}

TEST_F(JournalPageTest, ScansAgainOnlyAfterAnImport)
{
    scan();
    dates()->setCurrentIndex(dates()->model()->index(1, 0));
    // Newer than every listed day, so a scan that really ran would put it on top and change the
    // row count.
    put("EJ040311.TXT", "quatre\r\n");
    scan(); // no import in between: the choice stays
    EXPECT_EQ(items().size(), 3);
    EXPECT_EQ(text()->toPlainText(), "deux");
    page->markListOutOfDate(); // what every import run does
    scan();
    EXPECT_EQ(items().size(), 4);
    EXPECT_EQ(dates()->currentIndex().row(), 0);
    EXPECT_EQ(text()->toPlainText(), "quatre");
}

TEST_F(JournalPageTest, LinesFoundLeadToTheirJournalWithEveryMatchMarked)
{
    put("EJ280211.TXT", "Total 1\r\nsous-total    1\r\nFIN\r\ntotal TOTAL\r\n");
    scan();
    searchFor("total");
    waitForTheSearch();
    EXPECT_EQ(foundTexts(), QStringList({QString::fromUtf8("03-03-11 1: TOTAL € 3"), "28-02-11 1: Total 1",
                                         "28-02-11 2: sous-total 1", "28-02-11 4: total TOTAL"})); // spaces shown once
    EXPECT_EQ(foundCount()->text(), QString::fromUtf8("4 lignes trouvées"));

    // Down to the last line found: its journal, the line chosen, every match marked.
    found()->setFocus();
    // The first Down lands on row 0, so the fourth reaches row 3.
    for (int i = 0; i < 4; ++i)
        press(found(), Qt::Key_Down);
    ASSERT_EQ(found()->currentIndex().row(), 3);
    EXPECT_EQ(dates()->currentIndex().row(), 3);
    EXPECT_EQ(text()->toPlainText(), "Total 1\nsous-total    1\nFIN\ntotal TOTAL");
    EXPECT_EQ(text()->textCursor().block().blockNumber(), 3);
    EXPECT_EQ(text()->textCursor().selectedText(), "total TOTAL");
    QStringList marked;
    for (const QTextEdit::ExtraSelection &mark : text()->extraSelections())
        marked << QString::number(mark.cursor.selectionStart()) + ":" + mark.cursor.selectedText();
    // Positions in the shown text, where a line end counts as one character: the second line
    // starts at 8 and its match 5 further on, at 13; the fourth starts at 28, its second word at
    // 34.
    EXPECT_EQ(marked, QStringList({"0:Total", "13:total", "28:total", "34:TOTAL"}));

    // Another day chosen by hand: its matches marked too.
    dates()->setCurrentIndex(dates()->model()->index(0, 0));
    EXPECT_EQ(text()->extraSelections().size(), 1);

    searchFor("calzone");
    waitForTheSearch();
    EXPECT_TRUE(foundTexts().isEmpty());
    EXPECT_EQ(foundCount()->text(), QString::fromUtf8("Aucune ligne trouvée"));
    EXPECT_TRUE(text()->extraSelections().isEmpty());
}

TEST_F(JournalPageTest, SearchKeepsToTheDaysChosen)
{
    scan();
    auto *from = page->findChild<QDateEdit *>("deFrom");
    auto *to = page->findChild<QDateEdit *>("deTo");
    EXPECT_EQ(from->date(), QDate(2011, 3, 1)); // the store's days
    EXPECT_EQ(to->date(), QDate(2011, 3, 3));
    from->setDate(QDate(2011, 3, 2));
    to->setDate(QDate(2011, 3, 2));
    // "premier" of 1 March holds an "e" too, so only the chosen range keeps it out.
    searchFor("e");
    waitForTheSearch();
    EXPECT_EQ(foundTexts(), QStringList({"02-03-11 1: deux"}));
    EXPECT_EQ(foundCount()->text(), QString::fromUtf8("1 ligne trouvée"));
}

TEST_F(JournalPageTest, ANewSearchCancelsTheRunningOne)
{
    QByteArray busy;
    // Every tenth line also has "beta": 200 of the 2000 in each file.
    for (int line = 0; line < 2000; ++line)
        busy += "alpha " + QByteArray::number(line) + (line % 10 == 0 ? " beta" : "") + "\r\n";
    // Days stop at 28 so that each one exists in every month, which gives 28 * 12 = 336 files.
    for (int day = 1; day <= 28; ++day)
        for (int month = 1; month <= 12; ++month)
            put(QString("EJ%1%2%3.TXT").arg(day, 2, 10, QChar('0')).arg(month, 2, 10, QChar('0')).arg(10), busy);
    scan();
    page->findChild<QDateEdit *>("deFrom")->setDate(QDate(2010, 1, 1));
    searchFor("alpha");
    QElapsedTimer waited;
    waited.start();
    // Stops at the first rows delivered, in short slices of events, so that the next search begins
    // while this one is still busy.
    while (found()->model()->rowCount() == 0 && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    searchFor("beta"); // while the first one still sends what it finds
    EXPECT_TRUE(foundCount()->text().startsWith("Recherche"));
    waitForTheSearch();
    const QStringList lines = foundTexts();
    EXPECT_EQ(lines.size(), 28 * 12 * 200);
    // Nine in ten "alpha" lines lack the ending, so rows left over from the cancelled search would
    // show up here.
    EXPECT_TRUE(std::all_of(lines.cbegin(), lines.cend(), [](const QString &line) { return line.endsWith(" beta"); }));
    EXPECT_EQ(foundCount()->text(), QString::fromUtf8("67200 lignes trouvées"));

    searchFor("alpha"); // a page closed during a search waits for it to end
    // Destroyed inside the test, with the search just started; the pointer is then empty and the
    // fixture has nothing left to delete.
    page.reset();
}

TEST_F(JournalPageTest, ALineFoundLeadsToItsOwnFileAmongNamesOfAnotherCase)
{
    put("EJ150311.TXT", "grande pizza\r\n");
    // Needs a file system that tells letter case apart; elsewhere both names mean one file.
    put("ej150311.txt", "petite pizza\r\n");
    scan();
    searchFor("pizza");
    waitForTheSearch();
    ASSERT_EQ(found()->model()->rowCount(), 2);
    // Each line found, whichever of the two names the list holds first.
    found()->setFocus();
    QStringList shown;
    for (int i = 0; i < 2; ++i) {
        press(found(), Qt::Key_Down);
        ASSERT_EQ(found()->currentIndex().row(), i);
        // The found line is the day and line number followed by the journal's only line, so it
        // must end with the text shown.
        EXPECT_TRUE(foundTexts().at(i).endsWith(text()->toPlainText())) << foundTexts().at(i).toStdString();
        shown << text()->toPlainText();
    }
    // Sorted because either file may come first. This also catches an empty text, which would pass
    // the check on the ending.
    shown.sort();
    EXPECT_EQ(shown, QStringList({"grande pizza", "petite pizza"}));
}

TEST_F(JournalPageTest, UnreadableJournalLeavesTheText)
{
    scan();
    // Removed after the scan, so its row is still in the list and can be chosen.
    QFile::remove(env.homeFolder() + "/DataXZ/EJ010311.TXT");
    dates()->setCurrentIndex(dates()->model()->index(2, 0));
    EXPECT_EQ(text()->toPlainText(), QString::fromUtf8("TOTAL € 3\nFIN"));
}

// The list keeps its stored width within bounds; the text takes the rest of the page, so it grows with the window.
TEST_F(JournalPageTest, WidthsKeptAndRestoredWithinBounds)
{
    // The list width is held between 60 and 4000: 0 becomes 60 and 100000 becomes 4000. The second
    // stored value has no effect on the layout, whatever it is.
    const struct {
        int stored1, stored2, list;
    } cases[] = {{200, 300, 200}, {0, -5, 60}, {100000, 90, 4000}};
    for (const auto &c : cases) {
        writeSettingInt("jnx1", c.stored1);
        writeSettingInt("jnx2", c.stored2);
        JournalPage restored(&mainWindow);
        // Wide enough for the largest list, 4000, with room left for the text.
        restored.resize(6000, 400); // started at the first activation: shown, laid out
        restored.show();
        restored.start();
        auto *splitter = restored.findChild<QSplitter *>();
        const QList<int> sizes = splitter->sizes();
        EXPECT_EQ(sizes.value(0), c.list) << c.stored1;
        EXPECT_EQ(sizes.value(1), 6000 - c.list - splitter->handleWidth()) << c.stored2;
        EXPECT_FALSE(splitter->childrenCollapsible());
        restored.resize(7000, 400);
        EXPECT_EQ(splitter->sizes().value(0), c.list) << c.stored1;
        // The extra 1000 pixels all go to the text.
        EXPECT_EQ(splitter->sizes().value(1), 7000 - c.list - splitter->handleWidth()) << c.stored2;
        restored.saveSettings();
        // The width in use is saved, not the one read: a stored 100000 is replaced by 4000.
        EXPECT_EQ(readSettingInt("jnx1", 0), c.list);
        EXPECT_EQ(readSettingInt("jnx2", 0), 7000 - c.list - splitter->handleWidth());
    }
}

} // namespace
