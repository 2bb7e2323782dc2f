// The options page on its own: preparing fires nothing, every change copies all
// boxes and announces itself, the language and folder buttons.
#include "gui/OptionsPage.h"

#include "TestSupport.h"
#include "WindowTestSupport.h"

#include "gui/PageMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace zolen;

using windowTest::ScriptedDialogs;

namespace {

// Counts the page messages it receives.
class MessageCounter : public QObject {
public:
    int optionsChanged = 0;

protected:
    // Only OptionsChanged is counted and reported as handled by returning true; everything else
    // goes on to QObject, so its normal event handling still works.
    bool event(QEvent *event) override
    {
        if (event->type() == zolen::PageMessageEvent::typeOf(zolen::PageMessage::OptionsChanged)) {
            ++optionsChanged;
            return true;
        }
        return QObject::event(event);
    }
};

class OptionsPageTest : public ::testing::Test {
protected:
    // The language is set both in the stored settings and in the running translator, because the
    // tests compare French texts and also read the stored value back.
    void SetUp() override
    {
        home.storeLanguage(frenchLanguage);
        translator.currentLanguage = frenchLanguage;
    }
    // A message posted to mainWindow is counted only once events are processed, so tests call this
    // before reading the count. Several passes give events posted by other handlers their turn as
    // well.
    void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // A missing file reads as empty, so comparing before and after also works when nothing has
    // been written yet.
    QByteArray settingsFile() const
    {
        return QFile::exists(programIniFile()) ? testSupport::readFile(programIniFile()) : QByteArray();
    }

    // GoogleTest builds a new fixture for each test, so the message count and the scripted dialogs
    // start afresh. Being declared first, home is built before the other two members and destroyed
    // after them.
    windowTest::programFolder home;
    ScriptedDialogs dialogs;
    MessageCounter mainWindow;
};

TEST_F(OptionsPageTest, PreparingFiresNothing)
{
    // Models 1 to 7 select index model - 1, so 7 gives 6. The values 0 and 8 fall outside the
    // list: nothing is selected, yet the setting must keep its odd value.
    const struct {
        int model;
        int selected;
    } cases[] = {{0, -1}, {8, -1}, {1, 0}, {7, 6}};
    for (const auto &c : cases) {
        windowSettings().model = c.model;
        windowSettings().options.functions = false;
        windowSettings().options.includeXReports = true;
        // Taken before the page is constructed, so a write by either the constructor or start()
        // would show.
        const QByteArray before = settingsFile();
        zolen::OptionsPage page(&mainWindow);
        page.start();
        settle();
        EXPECT_EQ(mainWindow.optionsChanged, 0);
        EXPECT_EQ(settingsFile(), before);
        EXPECT_EQ(windowSettings().model, c.model);
        EXPECT_EQ(page.modelList()->count(), 7);
        EXPECT_EQ(page.modelList()->currentIndex(), c.selected) << c.model;
        EXPECT_FALSE(page.checkBoxFor(&windowSettings().options.functions)->isChecked());
        EXPECT_TRUE(page.checkBoxFor(&windowSettings().options.includeXReports)->isChecked());
        EXPECT_EQ(page.checkBoxes().size(), 14);
        EXPECT_EQ(page.languageLabel()->text(), "Français");
        EXPECT_EQ(page.folderLabel()->text(), "Non défini: la valeur par défaut sera utilisée");
    }
}

TEST_F(OptionsPageTest, OneTickCopiesEveryBoxAndAnnouncesIt)
{
    windowSettings().model = 4;
    zolen::OptionsPage page(&mainWindow);
    page.start();
    // The program's flags drift from the boxes; one change brings all back.
    for (const OptionFlag &option : optionFlags())
        windowSettings().options.*option.flag = !(windowSettings().options.*option.flag);
    // The boxes still hold the values from before the flags were inverted. Toggling one must
    // overwrite every flag from its box, with a single message for the whole copy.
    page.checkBoxFor(&windowSettings().options.showZeros)->toggle();
    settle();
    for (const OptionFlag &option : optionFlags())
        EXPECT_EQ(windowSettings().options.*option.flag, page.checkBoxFor(&(windowSettings().options.*option.flag))->isChecked()) << option.key.toStdString();
    EXPECT_EQ(mainWindow.optionsChanged, 1);
    EXPECT_EQ(windowSettings().model, 4);
}

TEST_F(OptionsPageTest, ModelChoiceIsWrittenAtOnceOnlyWhenItChanges)
{
    windowSettings().model = 4;
    zolen::OptionsPage page(&mainWindow);
    page.start();
    // Starting from model 4, the choices give 7, then 1, then 1 again. The last leaves the file
    // untouched but is still announced.
    const struct {
        int index;
        int model;
    } cases[] = {{6, 7}, {0, 1}, {0, 1}};
    int announced = 0;
    for (const auto &c : cases) {
        const QByteArray before = settingsFile();
        // Must be worked out before the choice is made, since choosing updates the model it
        // compares with.
        const bool changes = windowSettings().model != c.model;
        windowTest::chooseInList(page.modelList(), c.index);
        settle();
        EXPECT_EQ(page.modelList()->currentIndex(), c.index);
        EXPECT_EQ(windowSettings().model, c.model);
        EXPECT_EQ(readSettingInt("CURCAI", -1), c.model);
        EXPECT_EQ(settingsFile() != before, changes) << c.index;
        EXPECT_EQ(mainWindow.optionsChanged, ++announced);
    }
}

TEST_F(OptionsPageTest, LanguageChangeOnlyWithAChoice)
{
    zolen::OptionsPage page(&mainWindow);
    translator.loadTranslationFile(home.translationFile(), false, QString());
    page.start();

    // An answer of 0 means no choice: label and stored language stay, and no restart notice
    // follows.
    dialogs.choices = {0};
    page.changeLanguage();
    EXPECT_EQ(page.languageLabel()->text(), "Français");
    EXPECT_EQ(home.storedLanguage(), frenchLanguage);
    EXPECT_EQ(dialogs.kinds(), QStringList{"choose"});
    EXPECT_EQ(dialogs.asked[0].caption, "Modifier la langue");

    dialogs.choices = {dutchLanguage};
    page.changeLanguage();
    EXPECT_EQ(page.languageLabel()->text(), "Nederlands");
    EXPECT_EQ(home.storedLanguage(), dutchLanguage);
    // The list of dialogs runs on from the first call, which puts the notice at index 2. ASSERT
    // stops the test before that index is read from a shorter list.
    ASSERT_EQ(dialogs.kinds(), (QStringList{"choose", "choose", "info"}));
    EXPECT_EQ(dialogs.asked[2].text, "Vous devez redémarrer Zolen");
    EXPECT_EQ(dialogs.asked[2].caption, "");
}

TEST_F(OptionsPageTest, FolderIsCleanedAndRefusedWhenTheSettingsCannotHoldIt)
{
    zolen::OptionsPage page(&mainWindow);
    page.start();
    // The cases build on each other: the first loses its outer blanks and quotes, and that folder
    // must survive the cancelled and refused entries until the last case replaces it.
    const struct {
        const char *typed; // empty: cancelled
        const char *stored;
        bool refused;
    } cases[] = {
        {"  \"\\CASIO\\export\\\"  ", "\\CASIO\\export\\", false},
        {"", "\\CASIO\\export\\", false},
        {"/media/u/KARTĘ", "\\CASIO\\export\\", true},
        {"ligne\nsuivante", "\\CASIO\\export\\", true},
        {"E:\rsuite", "\\CASIO\\export\\", true}, // a lone carriage return
        {"<b>E:</b>", "<b>E:</b>", false},
    };
    int announced = 0;
    for (const auto &c : cases) {
        // Emptied for each case, so that asked[0] is this case's prompt and an earlier error
        // cannot count as a new one.
        dialogs.asked.clear();
        dialogs.texts = {QString::fromUtf8(c.typed)};
        page.changeFolder();
        settle();
        ASSERT_FALSE(dialogs.asked.isEmpty());
        EXPECT_EQ(dialogs.asked[0].caption, "Dir fichiers de la caisse");
        EXPECT_EQ(dialogs.asked[0].text, "Entrez le dir des fichiers sur la carte\r\n(Ex: \"\\CASIO\\export\\\")");
        EXPECT_EQ(windowSettings().options.forcedCardFolder, QString::fromUtf8(c.stored)) << c.typed;
        EXPECT_EQ(dialogs.kinds().contains("error"), c.refused) << c.typed;
        // Cancelled and refused entries announce nothing, so the expected total stays at 1 until
        // the last case makes it 2.
        if (*c.typed && !c.refused)
            ++announced;
        EXPECT_EQ(mainWindow.optionsChanged, announced) << c.typed;
    }
    EXPECT_EQ(page.folderLabel()->text(), "<b>E:</b>");
    // text() returns the same string for rich text, so only the format shows that the tags are
    // displayed as typed.
    EXPECT_EQ(page.folderLabel()->textFormat(), Qt::PlainText);
}

} // namespace
