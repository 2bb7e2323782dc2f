/*
 * Tests how a window's texts are looked up in the shared translator, replaced and tagged.
 * TestWindow builds one window by hand; each test walks it with translateWindow or translatePage,
 * then compares texts, tags and the entries the translator collected. A text passes through two
 * tables: sourceKeys gives its key, translations gives the new text for that key. A text without a
 * key stays as it is and lands in newEntries, so clearing sourceKeys turns that list into a record
 * of the lookups. The translator outlives a test while the window does not, so the fixture fills
 * and empties it around each one.
 */
#include "gui/WindowTexts.h"

#include "localisation/Translator.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace zolen;

namespace {

// A small window with one component of every kind the walk knows, and a few it
// must leave alone.
struct TestWindow {
    // Widgets made here without a parent get one when they are added to a layout or set as the
    // central widget, so the window ends up owning the tree and deletes it with itself.
    TestWindow()
    {
        window.setWindowTitle(QStringLiteral("Fenêtre"));
        menu = window.menuBar()->addMenu(QStringLiteral("Fichier"));
        menuItem = menu->addAction(QStringLiteral("Ouvrir"));
        menu->addSeparator();
        // An ordinary action to Qt, but its caption marks it as a separator, and it must be passed
        // over like the real one above.
        menu->addAction(QStringLiteral("-"));
        // Becomes a child of the window before the central widget does, which is why "Sauver" is
        // expected ahead of the label's text in the order of lookups.
        saveAction = new QAction(QStringLiteral("Sauver"), &window);
        auto *central = new QWidget;
        window.setCentralWidget(central);
        auto *layout = new QVBoxLayout(central);
        // The text ends in a blank that the known text lacks: the lookup has to ignore it, and the
        // translation comes back without it.
        label = new QLabel(QStringLiteral("La carte flash se trouve dans le disque: "));
        keptLabel = new QLabel(QStringLiteral("Zolen"));
        setComponentTag(keptLabel, noTranslationTag);
        button = new QPushButton(QStringLiteral("Chercher"));
        boundButton = new QPushButton(QStringLiteral("Bouton lié"));
        // Ties the button to an action through a property. Such a button must keep its own
        // caption, yet the walk still tags it.
        boundButton->setProperty(buttonActionProperty, QVariant::fromValue<QObject *>(saveAction));
        toolButton = new QToolButton;
        // Qt copies the action's text to the button, so translating the action is enough to change
        // both.
        toolButton->setDefaultAction(saveAction);
        check = new QCheckBox(QStringLiteral("Journaux"));
        radioGroup = new QGroupBox(QStringLiteral("Langue"));
        auto *radioLayout = new QVBoxLayout(radioGroup);
        radioOne = new QRadioButton(QStringLiteral("Oui"));
        radioTwo = new QRadioButton(QStringLiteral("Non"));
        radioLayout->addWidget(radioOne);
        radioLayout->addWidget(radioTwo);
        combo = new QComboBox;
        combo->addItems({QStringLiteral("Oui"), QStringLiteral("Non")});
        edit = new QLineEdit(QStringLiteral("Oui"));
        checkList = new QListWidget;
        for (const QString &text : {QStringLiteral("Oui"), QStringLiteral("Non")}) {
            auto *item = new QListWidgetItem(text, checkList);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // The check state sets this list apart from plainList, whose identical "Oui" must stay
            // untranslated.
            item->setCheckState(Qt::Unchecked);
        }
        plainList = new QListWidget;
        plainList->addItem(QStringLiteral("Oui"));
        tabs = new QTabWidget;
        tabs->addTab(new QWidget, QStringLiteral("Fichiers"));
        tabs->addTab(new QWidget, QStringLiteral("Options"));
        for (QWidget *widget : std::initializer_list<QWidget *>{label, keptLabel, button, boundButton, toolButton, check,
                                                                radioGroup, combo, edit, checkList, plainList, tabs})
            layout->addWidget(widget);
    }

    QMainWindow window;
    QMenu *menu;
    QAction *menuItem, *saveAction;
    QLabel *label, *keptLabel;
    QPushButton *button, *boundButton;
    QToolButton *toolButton;
    QCheckBox *check;
    QGroupBox *radioGroup;
    QRadioButton *radioOne, *radioTwo;
    QComboBox *combo;
    QLineEdit *edit;
    QListWidget *checkList, *plainList;
    QTabWidget *tabs;
};

QStringList listTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// What the test window's own code made, the window first.
QList<QObject *> madeByTheProgram(const TestWindow &w)
{
    // The window is a member by value, hence const through w, while the others are pointers to
    // objects that may be changed; the cast lets them share one list. The separators, layouts and
    // the central widget are not in it, so the tag checks do not cover them.
    return {const_cast<QMainWindow *>(&w.window), w.menu, w.menuItem, w.saveAction, w.label, w.keptLabel,
            w.button, w.boundButton, w.toolButton, w.check, w.radioGroup, w.radioOne, w.radioTwo,
            w.combo, w.edit, w.checkList, w.plainList, w.tabs, w.tabs->widget(0), w.tabs->widget(1)};
}

// The translator knows these, "Fichier" as "NL Fichier"; "Options" is new to it.
const char *const knownTexts[] = {"Fenêtre", "Fichier", "Ouvrir", "Sauver", "La carte flash se trouve dans le disque:",
                                  "Zolen", "Chercher", "Journaux", "Langue", "Oui", "Non", "Fichiers"};

class WindowWalk : public ::testing::Test {
protected:
    // The fixture's TestWindow is built before SetUp runs, and widgets need an application first,
    // so it is made here, ahead of the first fixture.
    static void SetUpTestSuite()
    {
        // QApplication keeps references to argc and argv for its whole life, and it is not deleted
        // here, so they must be static.
        static int argc = 1;
        static char name[] = "test_utiFLocaTraduc";
        static char *argv[] = {name, nullptr};
        if (!qApp)
            new QApplication(argc, argv);
    }
    void SetUp() override
    {
        // Gives each text its own key: "Fenêtre" leads to k1, and k1 to "NL Fenêtre".
        int n = 0;
        for (const char *text : knownTexts) {
            const QString key = QStringLiteral("k%1").arg(++n);
            translator.sourceKeys.storeText(QString::fromUtf8(text), key);
            translator.translations.storeText(key, QStringLiteral("NL ") + QString::fromUtf8(text));
        }
        translator.active = true;
    }
    void TearDown() override
    {
        // Entries left in the shared translator would upset the next test, which counts the new
        // ones.
        translator.closeTranslations();
        translator.newEntries.clear();
        translator.knownKeys.clear();
    }
    TestWindow w;
};

TEST_F(WindowWalk, TranslatesTheKnownKindsOnlyAndMarksEveryComponent)
{
    translator.sourceKeys.clear(); // every text is new: the order of lookups shows
    translateWindow(&w.window);
    QStringList looked;
    // Collected texts are numbered from 100, so the twelve expected ones are scAuto100 to
    // scAuto111. "Oui" and "Non" appear once although both the radio buttons and the check list
    // ask for them.
    for (int i = 0; i < translator.newEntries.count(); ++i)
        looked << translator.newEntries.textOf(QStringLiteral("scAuto%1").arg(100 + i), QString());
    // Window title first, then the descendants in creation order; bound buttons,
    // separators, the tag 99 label, combo, edit and plain list are not looked up.
    EXPECT_EQ(looked, (QStringList{"Fenêtre", "Fichier", "Ouvrir", "Sauver",
                                   "La carte flash se trouve dans le disque:", "Chercher", "Journaux", "Langue", "Oui",
                                   "Non", "Fichiers", "Options"}));
    for (QObject *component : madeByTheProgram(w)) {
        const int expected = component == w.keptLabel ? noTranslationTag : translatedTag;
        EXPECT_EQ(componentTag(component), expected) << component->metaObject()->className();
    }
}

TEST_F(WindowWalk, ReplacesTextsWithTheirTranslationOnce)
{
    translateWindow(&w.window);
    // "NL Fenêtre" is not a known text, so looking it up again would collect it; the count of 1 at
    // the end shows that did not happen.
    translateWindow(&w.window); // a second walk changes nothing
    EXPECT_EQ(w.window.windowTitle(), QStringLiteral("NL Fenêtre"));
    EXPECT_EQ(w.menu->title(), QStringLiteral("NL Fichier"));
    EXPECT_EQ(w.menuItem->text(), QStringLiteral("NL Ouvrir"));
    EXPECT_EQ(w.saveAction->text(), QStringLiteral("NL Sauver"));
    EXPECT_EQ(w.toolButton->text(), QStringLiteral("NL Sauver")); // from its action
    EXPECT_EQ(w.boundButton->text(), QStringLiteral("Bouton lié"));
    EXPECT_EQ(w.label->text(), QStringLiteral("NL La carte flash se trouve dans le disque:"));
    EXPECT_EQ(w.keptLabel->text(), QStringLiteral("Zolen"));
    EXPECT_EQ(w.button->text(), QStringLiteral("NL Chercher"));
    EXPECT_EQ(w.check->text(), QStringLiteral("NL Journaux"));
    EXPECT_EQ(w.radioGroup->title(), QStringLiteral("NL Langue"));
    EXPECT_EQ(w.radioOne->text(), QStringLiteral("NL Oui"));
    EXPECT_EQ(w.radioTwo->text(), QStringLiteral("NL Non"));
    EXPECT_EQ(listTexts(w.checkList), (QStringList{"NL Oui", "NL Non"}));
    EXPECT_EQ(listTexts(w.plainList), QStringList{"Oui"});
    EXPECT_EQ(w.combo->itemText(0), QStringLiteral("Oui"));
    EXPECT_EQ(w.edit->text(), QStringLiteral("Oui"));
    EXPECT_EQ(w.tabs->tabText(0), QStringLiteral("NL Fichiers"));
    EXPECT_EQ(w.tabs->tabText(1), QStringLiteral("Options")); // known to nobody: collected
    EXPECT_EQ(translator.newEntries.count(), 1);
}

TEST_F(WindowWalk, FrameWalkLeavesTheFrameItselfAlone)
{
    // The walk starts at the frame's children: the title "Langue" is known and would otherwise
    // have been translated.
    translatePage(w.radioGroup);
    EXPECT_EQ(w.radioGroup->title(), QStringLiteral("Langue"));
    EXPECT_EQ(componentTag(w.radioGroup), untranslatedTag);
    EXPECT_EQ(w.radioOne->text(), QStringLiteral("NL Oui"));
    EXPECT_EQ(componentTag(w.radioTwo), translatedTag);
}

TEST_F(WindowWalk, TabCaptionsFollowTheTagOfTheirPage)
{
    // "Fichiers" is a known text, so the tag on the page is what keeps the caption.
    setComponentTag(w.tabs->widget(0), noTranslationTag);
    translateWindow(&w.window);
    EXPECT_EQ(w.tabs->tabText(0), QStringLiteral("Fichiers"));

    // A tab added after the walk is translated by the next one, alone.
    w.tabs->addTab(new QWidget, QStringLiteral("Journaux"));
    // The tab widget is already tagged as translated, so the new caption is reached only if each
    // tab is judged by its own page's tag.
    translateWindow(&w.window);
    EXPECT_EQ(w.tabs->tabText(0), QStringLiteral("Fichiers"));
    EXPECT_EQ(w.tabs->tabText(2), QStringLiteral("NL Journaux"));
}

TEST_F(WindowWalk, LeavesQtsOwnPartsStatusPanelsAndOtherWindowsAlone)
{
    auto *calendar = new QCalendarWidget;
    auto *buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    w.window.centralWidget()->layout()->addWidget(calendar);
    w.window.centralWidget()->layout()->addWidget(buttonBox);
    auto *panel = new QLabel(QStringLiteral("Zolen v 1.2"));
    w.window.statusBar()->addWidget(panel);
    auto *dialog = new QFileDialog(&w.window);
    // A native dialog has no Qt widgets inside; this one holds labels such as "Look in:" that a
    // careless walk would find below the window.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    auto *otherWindow = new QDialog(&w.window);
    auto *otherLabel = new QLabel(QStringLiteral("Fichiers"), otherWindow);

    translator.sourceKeys.clear(); // every looked-up text is collected
    translateWindow(&w.window);
    QStringList looked;
    for (int i = 0; i < translator.newEntries.count(); ++i)
        looked << translator.newEntries.textOf(QStringLiteral("scAuto%1").arg(100 + i), QString());
    for (const char *foreign : {"January", "OK", "Cancel", "Zolen v 1.2", "Look in:", "File &name:"})
        EXPECT_FALSE(looked.contains(QString::fromUtf8(foreign))) << foreign;
    // The same twelve texts as without the added widgets.
    EXPECT_EQ(looked.size(), 12);
    EXPECT_EQ(componentTag(panel), untranslatedTag);
    // This label's text equals a tab caption, so looking it up would not raise the count; its tag
    // is what tells whether the walk entered the other window.
    EXPECT_EQ(componentTag(otherLabel), untranslatedTag);
    EXPECT_EQ(otherLabel->text(), QStringLiteral("Fichiers"));
    EXPECT_EQ(componentTag(calendar), translatedTag);
    EXPECT_EQ(componentTag(buttonBox), translatedTag);
}

TEST_F(WindowWalk, ChangesNothingWhileTheTranslatorIsOff)
{
    translator.active = false;
    translateWindow(&w.window);
    translatePage(w.radioGroup);
    EXPECT_EQ(w.window.windowTitle(), QStringLiteral("Fenêtre"));
    EXPECT_EQ(w.label->text(), QStringLiteral("La carte flash se trouve dans le disque: "));
    for (QObject *component : madeByTheProgram(w)) {
        // Tags must stay unset as well as texts: a component marked now would be skipped once the
        // translator is on. SetUp turns it on again for the next test.
        const int expected = component == w.keptLabel ? noTranslationTag : untranslatedTag;
        EXPECT_EQ(componentTag(component), expected) << component->metaObject()->className();
    }
}

} // namespace
