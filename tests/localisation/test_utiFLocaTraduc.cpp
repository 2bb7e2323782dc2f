/*
 * Checks the walk that puts translated texts into the components of a window. TestWindow builds a
 * window in French, and the fixture fills the global Localizer with a small table that puts "NL "
 * before each known text. A test then calls TranslateForm or TranslateFrame and reads back the
 * texts and the component tags. The tags steer the walk: a component it has handled is marked as
 * translated, and one tagged TagNoTranslation keeps its text. Localizer outlives each test, so the
 * fixture empties it afterwards.
 */
#include "localisation/utiFLocaTraduc.h"

#include "localisation/utiULocalizer.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A small window with one component of every kind the walk knows, and a few it
// must leave alone.
struct TestWindow {
    // The order in which components join the window matters, because one test compares it with the
    // order of the lookups.
    TestWindow()
    {
        window.setWindowTitle(QStringLiteral("Fenêtre"));
        menu = window.menuBar()->addMenu(QStringLiteral("Fichier"));
        menuItem = menu->addAction(QStringLiteral("Ouvrir"));
        menu->addSeparator();
        // An action whose text is a lone dash is passed over like the real separator before it.
        menu->addAction(QStringLiteral("-"));
        saveAction = new QAction(QStringLiteral("Sauver"), &window);
        auto *central = new QWidget;
        window.setCentralWidget(central);
        auto *layout = new QVBoxLayout(central);
        // The text ends in a space that the entry in KnownTexts lacks, so it is found only if the
        // walk trims it before the lookup.
        label = new QLabel(QStringLiteral("La carte flash se trouve dans le disque: "));
        keptLabel = new QLabel(QStringLiteral("Zolen"));
        SetComponentTag(keptLabel, TagNoTranslation);
        button = new QPushButton(QStringLiteral("Chercher"));
        boundButton = new QPushButton(QStringLiteral("Bouton lié"));
        // Only a property ties this button to the action, so its own text stays as it is. The tool
        // button below takes its text from its default action through Qt and changes along with
        // it.
        boundButton->setProperty(ButtonActionProperty, QVariant::fromValue<QObject *>(saveAction));
        toolButton = new QToolButton;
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
            // The check state is what tells this list from plainList, which gets none: the items
            // here are translated, those of plainList stay in French.
            item->setCheckState(Qt::Unchecked);
        }
        plainList = new QListWidget;
        plainList->addItem(QStringLiteral("Oui"));
        tabs = new QTabWidget;
        tabs->addTab(new QWidget, QStringLiteral("Fichiers"));
        tabs->addTab(new QWidget, QStringLiteral("Options"));
        // The widgets were made without a parent. Adding them to the layout hands them to the
        // central widget in this order, and the window then deletes them.
        for (QWidget *widget : std::initializer_list<QWidget *>{label, keptLabel, button, boundButton, toolButton, check,
                                                                radioGroup, combo, edit, checkList, plainList, tabs})
            layout->addWidget(widget);
    }

    // Owns everything the pointers below refer to; they are valid as long as the window lives.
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

QStringList ListTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Puts the root before its children of all depths. The list also holds objects Qt makes by itself,
// such as the tab bar, so the tag checks cover them too.
QList<QObject *> Descendants(QObject *root)
{
    QList<QObject *> all = root->findChildren<QObject *>();
    all.prepend(root);
    return all;
}

// The translator knows these, "Fichier" as "NL Fichier"; "Options" is new to it.
const char *const KnownTexts[] = {"Fenêtre", "Fichier", "Ouvrir", "Sauver", "La carte flash se trouve dans le disque:",
                                  "Zolen", "Chercher", "Journaux", "Langue", "Oui", "Non", "Fichiers"};

class WindowWalk : public ::testing::Test {
protected:
    // Widgets cannot be made without a QApplication, and a process can have only one, so it is
    // made once and only if none exists. It keeps using argc and argv, which is why they are
    // static.
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "test_utiFLocaTraduc";
        static char *argv[] = {name, nullptr};
        if (!qApp)
            new QApplication(argc, argv);
    }
    // Fills both halves of the table: French text to key, then key to translation. "Fenêtre" leads
    // to k1 and k1 to "NL Fenêtre".
    void SetUp() override
    {
        int n = 0;
        for (const char *text : KnownTexts) {
            const QString key = QStringLiteral("k%1").arg(++n);
            Localizer.SourceKeys.StoreSS(QString::fromUtf8(text), key);
            Localizer.Translations.StoreSS(key, QStringLiteral("NL ") + QString::fromUtf8(text));
        }
        // Switched on by hand, since no translation file is loaded here.
        Localizer.Active = true;
    }
    // Without this, collected texts and used keys would reach the next test, where new texts are
    // expected to be numbered from scAuto100.
    void TearDown() override
    {
        Localizer.CloseTranslations();
        Localizer.NewEntries.Clear();
        Localizer.KnownKeys.clear();
    }
    // Built anew for each test, so texts start in French and tags start as the constructor left
    // them.
    TestWindow w;
};

TEST_F(WindowWalk, TranslatesTheKnownKindsOnlyAndMarksEveryComponent)
{
    Localizer.SourceKeys.Clear(); // every text is new: the order of lookups shows
    TranslateForm(&w.window);
    QStringList looked;
    // New texts get the keys scAuto100, scAuto101 and so on in the order of their lookup, and a
    // text is collected once. "Oui" and "Non" of the check list repeat those of the radio buttons
    // and so add no entry.
    for (int i = 0; i < Localizer.NewEntries.Count(); ++i)
        looked << Localizer.NewEntries.GetSS(QStringLiteral("scAuto%1").arg(100 + i), QString());
    // Window title first, then the descendants in creation order; bound buttons,
    // separators, the tag 99 label, combo, edit and plain list are not looked up.
    EXPECT_EQ(looked, (QStringList{"Fenêtre", "Fichier", "Ouvrir", "Sauver",
                                   "La carte flash se trouve dans le disque:", "Chercher", "Journaux", "Langue", "Oui",
                                   "Non", "Fichiers", "Options"}));
    for (QObject *component : Descendants(&w.window)) {
        // Components whose text the walk leaves alone, such as the combo and the edit, are marked
        // as well; only the label with its own tag keeps that tag.
        const int expected = component == w.keptLabel ? TagNoTranslation : TagTranslated;
        EXPECT_EQ(ComponentTag(component), expected) << component->metaObject()->className();
    }
}

TEST_F(WindowWalk, ReplacesTextsWithTheirTranslationOnce)
{
    TranslateForm(&w.window);
    TranslateForm(&w.window); // a second walk changes nothing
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
    EXPECT_EQ(ListTexts(w.checkList), (QStringList{"NL Oui", "NL Non"}));
    EXPECT_EQ(ListTexts(w.plainList), QStringList{"Oui"});
    EXPECT_EQ(w.combo->itemText(0), QStringLiteral("Oui"));
    EXPECT_EQ(w.edit->text(), QStringLiteral("Oui"));
    EXPECT_EQ(w.tabs->tabText(0), QStringLiteral("NL Fichiers"));
    EXPECT_EQ(w.tabs->tabText(1), QStringLiteral("Options")); // known to nobody: collected
    // "Options" alone is collected. Had the second walk looked up texts that were already
    // translated, "NL Fenêtre" and the others would have been added as new ones.
    EXPECT_EQ(Localizer.NewEntries.Count(), 1);
}

TEST_F(WindowWalk, FrameWalkLeavesTheFrameItselfAlone)
{
    // The group box is the root here: its title and tag stay as they were, while the radio buttons
    // inside are translated and marked.
    TranslateFrame(w.radioGroup);
    EXPECT_EQ(w.radioGroup->title(), QStringLiteral("Langue"));
    EXPECT_EQ(ComponentTag(w.radioGroup), TagUntranslated);
    EXPECT_EQ(w.radioOne->text(), QStringLiteral("NL Oui"));
    EXPECT_EQ(ComponentTag(w.radioTwo), TagTranslated);
}

TEST_F(WindowWalk, TabCaptionsFollowTheTagOfTheirTabWidget)
{
    // The tab bar is a child with a tag of its own, but the captions depend on the tag of the tab
    // widget: they stay in French although the bar is marked as translated.
    SetComponentTag(w.tabs, TagNoTranslation);
    TranslateForm(&w.window);
    EXPECT_EQ(w.tabs->tabText(0), QStringLiteral("Fichiers"));
    EXPECT_EQ(ComponentTag(w.tabs->tabBar()), TagTranslated);
}

TEST_F(WindowWalk, ChangesNothingWhileTheTranslatorIsOff)
{
    // With the translator off the walk sets no tags either, so the components remain open to a
    // later walk.
    Localizer.Active = false;
    TranslateForm(&w.window);
    TranslateFrame(w.radioGroup);
    EXPECT_EQ(w.window.windowTitle(), QStringLiteral("Fenêtre"));
    EXPECT_EQ(w.label->text(), QStringLiteral("La carte flash se trouve dans le disque: "));
    for (QObject *component : Descendants(&w.window)) {
        const int expected = component == w.keptLabel ? TagNoTranslation : TagUntranslated;
        EXPECT_EQ(ComponentTag(component), expected) << component->metaObject()->className();
    }
}

} // namespace
