#pragma once
// The message window: a text and one "Ok" button, for information and errors.
// Made for one message, shown modally, then destroyed.
#include "DialogRunner.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace zolen {

class MessageWindow : public QDialog {
    Q_OBJECT
public:
    // The texts are shown as passed; an empty caption becomes the translation
    // of "Information" or "Erreur".
    MessageWindow(MessageKind kind, const QString &text, const QString &caption, QWidget *parent = nullptr);

    QLabel *textLabel() const { return messageLabel; }
    QPushButton *okButton() const { return acceptButton; }
    QPushButton *noButton() const { return rejectButton; }
    QProgressBar *progressBar() const { return progress; }
    // The label's full text, its leading line break included, on the clipboard.
    void copyMessage();

    static constexpr int clientWidth = 325;
    static constexpr int clientHeight = 135;
    static constexpr int buttonPanelHeight = 37;
    static constexpr int progressHeight = 8;
    static constexpr int maximumTextHeight = 400;

private:
    QLabel *messageLabel;
    QProgressBar *progress;
    QWidget *buttonPanel;
    QPushButton *acceptButton;
    QPushButton *rejectButton;
};

} // namespace zolen
