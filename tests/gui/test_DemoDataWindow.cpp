// The sample-data window, headless: its start state, a run over a range with
// the day shown and no second run inside it, "fini", and the error path.
#include "gui/DemoDataWindow.h"

#include "CardFixtures.h"
#include "PageTestSupport.h"
#include "TestSupport.h"
#include "WindowTestSupport.h"

#include "text/ProgramFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zolen;

using cardFixtures::filesBelow;
using zolen::DemoDataWindow;

namespace {

// The application has to exist before a fixture is built, because the window is a member:
// SetUpTestSuite runs first, then the members are constructed, then SetUp runs. Each test gets its
// own folder, dialog script and window.
class DemoDataWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // QApplication keeps a reference to argc and uses argv for as long as it lives, so these
        // are static rather than locals.
        static int argc = 1;
        static char name[] = "test_DemoDataWindow";
        static char *argv[] = {name, nullptr};
        if (!qApp)
            new QApplication(argc, argv);
    }
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // The window is already constructed here, so the folder set now only reaches what is
        // looked up afterwards, such as where a run writes.
        setProgramFolder(home.path());
        // A fixed quantity makes the written receipts predictable; the run test finds this 2 in
        // front of JUPILER.
        window.drawQuantity = [] { return 2; };
    }
    // findChild gives null when no child has both this type and this object name, and callers
    // dereference the result unchecked.
    template <typename T> T *child(const char *name) { return window.findChild<T *>(name); }
    // The run ends, and the message that follows it is shown.
    void finishRun()
    {
        pageTestSupport::runPostedEvents();
        // processEvents also handles timers and window system events, which sendPostedEvents
        // leaves alone.
        QCoreApplication::processEvents();
    }
    void setRange(const QDate &from, const QDate &to)
    {
        child<QDateEdit>("fromDate")->setDate(from);
        child<QDateEdit>("toDate")->setDate(to);
    }

    // What the program's message windows were asked to show, by kind.
    QStringList shown(const char *kind) const
    {
        QStringList texts;
        for (const windowTest::Asked &asked : dialogs.asked)
            if (asked.kind == kind)
                texts << asked.text;
        return texts;
    }

    // Members are destroyed in reverse order: the window goes first, while its dialog runner is
    // still registered and the folder still exists.
    QTemporaryDir home;
    windowTest::ScriptedDialogs dialogs;
    DemoDataWindow window;
};

TEST_F(DemoDataWindowTest, StartsOnTheLastThirtyDaysInFrench)
{
    EXPECT_EQ(window.windowTitle(), "Création de données de démonstration");
    EXPECT_EQ(child<QDateEdit>("fromDate")->date(), QDate::currentDate().addDays(-30));
    EXPECT_EQ(child<QDateEdit>("toDate")->date(), QDate::currentDate());
    const QComboBox *language = child<QComboBox>("languageBox");
    ASSERT_EQ(language->count(), 3);
    EXPECT_EQ(language->itemText(0) + language->itemText(1) + language->itemText(2), "FRNLDE");
    EXPECT_EQ(language->currentText(), "FR");
    EXPECT_EQ(child<QPushButton>("doItButton")->text(), "DO IT!");
    EXPECT_EQ(child<QLabel>("dayLabel")->text(), "info");
}

// In Dutch the window speaks Dutch, except its "DO IT!" and "info", which stay in every language.
TEST(DemoDataWindowLanguage, DutchTitleAndLabelsWithTheFixedTextsKept)
{
    windowTest::programFolder home;
    home.storeLanguage(dutchLanguage);
    translator.loadTranslationFile(home.translationFile(), false, QString());
    ASSERT_TRUE(translator.active);
    DemoDataWindow window;
    EXPECT_EQ(window.windowTitle(), "Demonstratiegegevens aanmaken");
    QStringList labels;
    for (const QLabel *label : window.findChildren<QLabel *>())
        labels << label->text();
    // findChildren follows the order of the object tree, so this also pins the order in which the
    // labels were added.
    EXPECT_EQ(labels, (QStringList{"info", "Vanaf:", "Tot en met:", "Taal:"}));
    EXPECT_EQ(window.findChild<QPushButton *>("doItButton")->text(), "DO IT!");
    // The list was emptied when home was built, so an entry here would come from loading the file
    // or building the window.
    EXPECT_EQ(translator.newEntries.count(), 0);
}

TEST_F(DemoDataWindowTest, RunShowsEachDayRefusesASecondRunAndEndsWithFini)
{
    // A range over a leap day: 28 February, 29 February and 1 March, three days.
    setRange(QDate(2024, 2, 28), QDate(2024, 3, 1));
    child<QComboBox>("languageBox")->setCurrentText("NL");
    window.show();
    QPushButton *doIt = child<QPushButton>("doItButton");
    doIt->click();
    // The days are written on the worker; the window stays free and refuses a second run.
    EXPECT_TRUE(window.isBusy());
    EXPECT_FALSE(doIt->isEnabled());
    // click() does nothing on a disabled button; the single "fini" below confirms that no second
    // run started.
    doIt->click();
    // Closing is refused as well while the run is busy; the same call succeeds at the end of the
    // test.
    window.reject();
    EXPECT_TRUE(window.isVisible());
    finishRun();

    EXPECT_EQ(shown("info"), QStringList{"fini"});
    EXPECT_TRUE(shown("error").isEmpty());
    EXPECT_EQ(child<QLabel>("dayLabel")->text(), "01-03-24");
    EXPECT_TRUE(doIt->isEnabled());
    // Three days with four files each, 12 in all.
    EXPECT_EQ(filesBelow(home.filePath("CASIO/SE3000/XZ-NL")).size(), 3 * 4);
    EXPECT_TRUE(testSupport::readFile(home.filePath("CASIO/SE3000/XZ-NL/EJ290224.TXT"))
                    .startsWith("REG  29-02-2024 10:18   \r\nCAISSIER01        000059\r\n 2 JUPILER          3.00\r\n"));

    window.reject();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(DemoDataWindowTest, ReversedRangeWritesNothingButSaysFini)
{
    setRange(QDate(2024, 3, 2), QDate(2024, 3, 1));
    child<QPushButton>("doItButton")->click();
    finishRun();
    EXPECT_EQ(shown("info"), QStringList{"fini"});
    EXPECT_TRUE(filesBelow(home.path()).isEmpty());
}

TEST_F(DemoDataWindowTest, FailureShowsTheErrorAndNoFini)
{
    // A plain file occupying the name of the folder makes creating the directory fail.
    testSupport::writeFile(home.filePath("CASIO"), "not a folder");
    setRange(QDate(2024, 3, 1), QDate(2024, 3, 2));
    child<QPushButton>("doItButton")->click();
    finishRun();
    EXPECT_TRUE(shown("info").isEmpty());
    const QStringList errors = shown("error");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("Erreur en créant le répertoire:")) << errors[0].toStdString();
    // A failed run must also release the button, or the user could not try again.
    EXPECT_TRUE(child<QPushButton>("doItButton")->isEnabled());
}

} // namespace
