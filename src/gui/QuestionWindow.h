#pragma once
// The question window: a yes/no question, or one line of text to enter. The
// prompt is shown exactly as passed; the caption and the buttons go through the
// window-text translation when the window shows.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zolen {

class QuestionWindow : public QDialog {
    Q_OBJECT
public:
    // A yes/no question: the buttons read "Oui" and "Non".
    QuestionWindow(const QString &caption, const QString &prompt, QWidget *parent = nullptr);
    // A text to enter, starting from value; a non-empty mask shows the masked editor.
    QuestionWindow(const QString &caption, const QString &prompt, const QString &value, const QString &mask,
                   QWidget *parent = nullptr);

    // The text of the editor that is shown.
    QString enteredText() const;
    QLabel *promptLabel() const { return shownPrompt; }
    QPushButton *okButton() const { return acceptButton; }
    QPushButton *cancelButton() const { return rejectButton; }
    QLineEdit *shownEditor() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    explicit QuestionWindow(const QString &caption, const QString &prompt, QWidget *parent, bool withEditor);
    void fitToTexts();

    QLabel *shownPrompt;
    QPushButton *acceptButton;
    QPushButton *rejectButton;
    QLineEdit *textEditor;
    QLineEdit *maskedEditor;
    int minimumPromptHeight;
    bool translated = false;
};

} // namespace zolen
