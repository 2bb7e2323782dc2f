// The journal page on its own: the scan on its message only when the list is
// out of date, newest first, the journal shown, the widths kept.
#include "gui/JournalPage.h"

#include "gui/WindowSettings.h"
#include "CardFixtures.h"
#include "PageTestSupport.h"
#include "settings/IniFile.h"
#include "TestSupport.h"

#include <QFontInfo>
#include <QListView>
#include <QPlainTextEdit>
#include <QSplitter>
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
        put("EJ030311.TXT", QByteArray("TOTAL\0 \x80 3\r\nFIN\r\n", 17));
        put("EJ020311.TXT", "deux\r\n");
        put("EJ310211.TXT", "pas un jour\r\n");
        page = std::make_unique<JournalPage>(&mainWindow);
        page->start();
    }
    void put(const QString &name, const QByteArray &bytes) { writeFile(env.homeFolder() + "/DataXZ/" + name, bytes); }
    void scan()
    {
        postPageMessage(page.get(), PageMessage::Scan);
        runPostedEvents();
    }
    QListView *dates() { return page->findChild<QListView *>("lbDates"); }
    QPlainTextEdit *text() { return page->findChild<QPlainTextEdit *>("cxMemo1"); }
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

TEST_F(JournalPageTest, UnreadableJournalLeavesTheText)
{
    scan();
    QFile::remove(env.homeFolder() + "/DataXZ/EJ010311.TXT");
    dates()->setCurrentIndex(dates()->model()->index(2, 0));
    EXPECT_EQ(text()->toPlainText(), QString::fromUtf8("TOTAL € 3\nFIN"));
}

// The list keeps its stored width within bounds; the text takes the rest of the page, so it grows with the window.
TEST_F(JournalPageTest, WidthsKeptAndRestoredWithinBounds)
{
    const struct {
        int stored1, stored2, list;
    } cases[] = {{200, 300, 200}, {0, -5, 60}, {100000, 90, 4000}};
    for (const auto &c : cases) {
        writeSettingInt("jnx1", c.stored1);
        writeSettingInt("jnx2", c.stored2);
        JournalPage restored(&mainWindow);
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
        EXPECT_EQ(splitter->sizes().value(1), 7000 - c.list - splitter->handleWidth()) << c.stored2;
        restored.saveSettings();
        EXPECT_EQ(readSettingInt("jnx1", 0), c.list);
        EXPECT_EQ(readSettingInt("jnx2", 0), 7000 - c.list - splitter->handleWidth());
    }
}

} // namespace
