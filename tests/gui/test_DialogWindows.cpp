// The message, question and chooser windows themselves, shown without a modal loop.
#include "WindowTestSupport.h"

#include "gui/ButtonChooser.h"
#include "gui/MainWindow.h"
#include "gui/MessageWindow.h"
#include "gui/QuestionWindow.h"
#include "gui/WindowTexts.h"

#include <QAction>
#include <QClipboard>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

using namespace zolen;

namespace {

// Builds each window directly, shows it without exec(), drives it with clicks and sent key
// presses, then reads its widgets and its result(). No event loop has to run in between, because
// click() and sendEvent() act before they return. The fixture gives each test its own program
// folder, where the tests that depend on language or settings store them before building their
// windows. Most checks compare texts, sizes and positions, so a change of layout constants or
// captions shows up here.
void pressKey(QWidget *target, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

class DialogWindows : public ::testing::Test {
protected:
    windowTest::programFolder home;
};

TEST_F(DialogWindows, MessageWindowShowsOneCentredOkAndNoProgress)
{
    // The empty last argument leaves the caption to the message kind, here "Information"; the
    // third window below passes "Zolen" and gets that in place of "Erreur".
    zolen::MessageWindow window(zolen::MessageKind::Information, "Vous devez redémarrer Zolen", QString());
    window.show();
    EXPECT_EQ(window.windowTitle(), "Information");
    // The window puts a line break before the message, and it is part of the label's text.
    EXPECT_EQ(window.textLabel()->text(), "\nVous devez redémarrer Zolen");
    EXPECT_EQ(window.textLabel()->textFormat(), Qt::PlainText);
    EXPECT_TRUE(window.okButton()->isVisible());
    EXPECT_FALSE(window.noButton()->isVisible());
    EXPECT_FALSE(window.progressBar()->isVisible());
    EXPECT_EQ(window.okButton()->text(), "Ok");
    // The button's midpoint is converted to window coordinates before the comparison; two pixels
    // of tolerance absorb the integer halving.
    const int centre = window.okButton()->mapTo(&window, QPoint(window.okButton()->width() / 2, 0)).x();
    EXPECT_NEAR(centre, window.width() / 2, 2);
    EXPECT_EQ(window.height(), zolen::MessageWindow::clientHeight);
    window.okButton()->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);

    zolen::MessageWindow error(zolen::MessageKind::Error, "x", QString());
    EXPECT_EQ(error.windowTitle(), "Erreur");
    zolen::MessageWindow captioned(zolen::MessageKind::Error, "x", "Zolen");
    EXPECT_EQ(captioned.windowTitle(), "Zolen");
}

TEST_F(DialogWindows, MessageWindowGrowsForLongTextsUpToItsLimit)
{
    // Text height available before the window grows. Growth beyond clientHeight plus this area
    // gives the text height that the limit applies to.
    const int textArea = zolen::MessageWindow::clientHeight - zolen::MessageWindow::buttonPanelHeight
                         - zolen::MessageWindow::progressHeight;
    int previous = 0;
    // From 399 characters for 100 words to 19999 for 5000, so the last text is far too long to fit
    // and must stop at the limit.
    for (int words : {100, 300, 5000}) {
        const QString text = QStringList(words, "mot").join(' ');
        zolen::MessageWindow window(zolen::MessageKind::Error, text, QString());
        EXPECT_GT(window.height(), zolen::MessageWindow::clientHeight) << words;
        // Equal heights are accepted because two texts may both reach the limit.
        EXPECT_GE(window.height(), previous);
        EXPECT_LE(window.height() - zolen::MessageWindow::clientHeight + textArea,
                  zolen::MessageWindow::maximumTextHeight);
        previous = window.height();
    }
    // Here previous holds the height for 5000 words, which must meet the limit exactly and not
    // merely stay below it.
    EXPECT_EQ(previous - zolen::MessageWindow::clientHeight + textArea, zolen::MessageWindow::maximumTextHeight);
}

TEST_F(DialogWindows, MessageWindowCopiesItsTextAndEscapeCloses)
{
    // The tags must come through literally, which shows that neither the label nor the copy treats
    // the message as rich text.
    zolen::MessageWindow window(zolen::MessageKind::Error, "<b>ligne</b>", QString());
    window.show();
    ASSERT_EQ(window.actions().size(), 1);
    EXPECT_EQ(window.actions()[0]->text(), "Copier le message dans le presse papier");
    window.actions()[0]->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "\n<b>ligne</b>");
    pressKey(&window, Qt::Key_Escape);
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(DialogWindows, YesNoQuestionInDutchKeepsItsPrompt)
{
    home.storeLanguage(dutchLanguage);
    // Without an active translator the buttons would not turn Dutch, so the test stops at the
    // assertion if loading fails.
    translator.loadTranslationFile(home.translationFile(), false, QString());
    ASSERT_TRUE(translator.active);
    zolen::QuestionWindow window("Zolen", "Quitter Zolen ?");
    window.show();
    EXPECT_EQ(window.okButton()->text(), "Ja");
    EXPECT_EQ(window.cancelButton()->text(), "Nee");
    EXPECT_EQ(window.promptLabel()->text(), "Quitter Zolen ?");
    EXPECT_EQ(componentTag(window.promptLabel()), noTranslationTag);
    EXPECT_EQ(window.shownEditor(), nullptr);
    // The prompt stays French under a Dutch translation, and its tag also keeps it from being
    // recorded as a text still to be translated.
    EXPECT_EQ(translator.newEntries.count(), 0);
    window.okButton()->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(DialogWindows, TextQuestionConfirmsWithEnterAndCancelsWithEscape)
{
    const struct {
        Qt::Key key;
        bool confirmed;
    } cases[] = {{Qt::Key_Return, true}, {Qt::Key_Enter, true}, {Qt::Key_Escape, false}};
    for (const auto &c : cases) {
        // The four-argument form shows an editor holding the third argument; the fourth is its
        // input mask, and a null string means none. The two-argument form used for yes/no
        // questions has no editor.
        zolen::QuestionWindow window("Dir fichiers de la caisse", "Entrez le dir", "\\CASIO\\", QString());
        window.show();
        QLineEdit *editor = window.shownEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->echoMode(), QLineEdit::Normal); // a folder, shown as typed
        EXPECT_EQ(window.okButton()->text(), "OK");
        EXPECT_EQ(window.cancelButton()->text(), "Annuler");
        editor->setText("E:\\export\\");
        // The key goes to the editor, where the focus would be, so this also covers its passage
        // from there to the dialog.
        pressKey(editor, c.key);
        EXPECT_EQ(window.result() == QDialog::Accepted, c.confirmed) << c.key;
        // The typed text is still returned after Escape, so a caller must check the result before
        // using it.
        EXPECT_EQ(window.enteredText(), "E:\\export\\");
    }
    zolen::QuestionWindow masked("Date", "Jour", "12", "99");
    EXPECT_EQ(masked.shownEditor()->inputMask(), "99");
    EXPECT_EQ(masked.enteredText(), "12");
}

// The windows that speak to the user read like the main window: its font family and size.
TEST_F(DialogWindows, MessageAndQuestionWindowsUseTheMainWindowFont)
{
    home.storeLanguage(frenchLanguage);
    writeSettingInt("CURCAI", 4);
    zolen::MainWindow main;
    // QFontInfo gives the font really used after matching, so fonts requested in different ways
    // can still be compared.
    const QFontInfo wanted(main.font());
    zolen::MessageWindow message(zolen::MessageKind::Information, "Vous devez redémarrer Zolen", QString());
    zolen::QuestionWindow question("Zolen", "Quitter Zolen ?");
    for (const QWidget *shown : std::initializer_list<const QWidget *>{message.textLabel(), message.okButton(),
                                                                       question.promptLabel(), question.okButton()}) {
        const QFontInfo font(shown->font());
        EXPECT_EQ(font.family(), wanted.family()) << shown->objectName().toStdString();
        EXPECT_EQ(font.pixelSize(), wanted.pixelSize()) << shown->objectName().toStdString();
    }
}

// Longer texts than the designed ones, in the larger font: each is shown whole.
TEST_F(DialogWindows, QuestionWindowGrowsToShowItsTextsWhole)
{
    const QString prompt = "Entrez le dir des fichiers sur la carte\r\n(Ex: \"\\CASIO\\export\\\")";
    zolen::QuestionWindow window("Dir fichiers de la caisse", prompt, "\\CASIO\\", QString());
    // Set before show(), so the wider caption is there when the window is first laid out.
    window.cancelButton()->setText("Annuleren en sluiten");
    window.show();
    QLabel *label = window.promptLabel();
    // The prompt wraps, so the height it needs depends on the width it was given.
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
    EXPECT_GE(window.cancelButton()->width(), window.cancelButton()->sizeHint().width());
    const QRect area = window.rect();
    for (const QWidget *part : std::initializer_list<const QWidget *>{label, window.okButton(), window.cancelButton(),
                                                                      window.shownEditor()})
        EXPECT_TRUE(area.contains(part->geometry())) << part->objectName().toStdString();
    EXPECT_FALSE(label->geometry().intersects(window.shownEditor()->geometry()));
    EXPECT_FALSE(label->geometry().intersects(window.cancelButton()->geometry()));
}

TEST_F(DialogWindows, ChooserStacksTheLastEntryOnTopAndAnswersItsValue)
{
    // Captions and values are paired by position: the first caption answers dutchLanguage, the
    // second frenchLanguage.
    zolen::ButtonChooser two("Zolen", {"Kies uw taal", "Choississez votre langue"}, {dutchLanguage, frenchLanguage});
    two.show();
    const QList<QPushButton *> buttons = two.findChildren<QPushButton *>();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(two.height(), 92);
    EXPECT_EQ(two.width(), 260);
    EXPECT_EQ(two.windowTitle(), "Zolen");
    // The buttons are told apart by caption, so the test does not depend on the order in which
    // they were created.
    QPushButton *dutch = buttons[0]->text() == "Kies uw taal" ? buttons[0] : buttons[1];
    QPushButton *french = dutch == buttons[0] ? buttons[1] : buttons[0];
    EXPECT_LT(french->mapTo(&two, QPoint()).y(), dutch->mapTo(&two, QPoint()).y());
    EXPECT_EQ(french->size(), QSize(180, 30));
    // Focus is put on the other button to show that the answer follows the click and not the
    // focus.
    french->setFocus();
    dutch->click();
    EXPECT_EQ(two.choice(), dutchLanguage);
    EXPECT_EQ(two.result(), QDialog::Accepted);

    zolen::ButtonChooser one("Zolen", {"SE-S100"}, {6});
    one.show();
    // Each button adds 46 pixels of height: 46 for one, 92 for the two above.
    EXPECT_EQ(one.height(), 46);
    pressKey(&one, Qt::Key_Escape);
    // Escape leaves the choice at 0 instead of the only entry's value, 6, so 0 means that nothing
    // was chosen.
    EXPECT_EQ(one.choice(), 0);
}

} // namespace
