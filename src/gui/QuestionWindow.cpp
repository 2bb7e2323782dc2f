/*
 * Builds and lays out a small fixed-size dialog that either asks a yes/no question or takes one
 * line of text. Both public constructors run the private one, which creates both editors hidden;
 * the text form then shows one of them. From there on, which editor is hidden is the only record
 * of the form in use, and the layout and the returned text both depend on it. The layout is worked
 * out at construction and again after the first showing has translated the texts.
 */
#include "QuestionWindow.h"

#include "WindowFonts.h"
#include "WindowTexts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace zolen {

namespace {
constexpr int margin = 8;
constexpr int editorGap = 4;
constexpr int designWidth = 391;
constexpr int designHeight = 98;
constexpr int designButtonWidth = 75;
constexpr int designButtonHeight = 25;
constexpr int buttonGap = 6;
} // namespace

QuestionWindow::QuestionWindow(const QString &caption, const QString &prompt, QWidget *parent, bool withEditor)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("QuestionWindow"));
    setFont(mainWindowFont());
    setWindowTitle(caption);

    shownPrompt = new QLabel(this);
    shownPrompt->setObjectName(QStringLiteral("Prompt"));
    setComponentTag(shownPrompt, noTranslationTag);
    // Keeps a prompt containing characters such as < or & from being read as rich text.
    shownPrompt->setTextFormat(Qt::PlainText);
    shownPrompt->setWordWrap(true);
    shownPrompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    shownPrompt->setText(prompt);

    acceptButton = new QPushButton(QStringLiteral("OK"), this);
    acceptButton->setObjectName(QStringLiteral("btnOk"));
    rejectButton = new QPushButton(QStringLiteral("Annuler"), this);
    rejectButton->setObjectName(QStringLiteral("btnCancel"));
    connect(acceptButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(rejectButton, &QPushButton::clicked, this, &QDialog::reject);
    // Return also answers a question without an editor, and reaches this button when a mask is not
    // filled, since QLineEdit then emits no returnPressed.
    acceptButton->setDefault(true);

    textEditor = new QLineEdit(this);
    textEditor->setObjectName(QStringLiteral("Edit1"));
    textEditor->hide();
    maskedEditor = new QLineEdit(this);
    maskedEditor->setObjectName(QStringLiteral("cxMaskEdit1"));
    maskedEditor->hide();
    for (QLineEdit *editor : {textEditor, maskedEditor})
        connect(editor, &QLineEdit::returnPressed, this, &QDialog::accept);

    // Without an editor the prompt takes its place.
    minimumPromptHeight = withEditor ? 41 : 41 + textEditor->sizeHint().height() + 12;
    // Must come before fitToTexts, which measures the buttons by the texts they hold.
    if (!withEditor) {
        acceptButton->setText(QStringLiteral("Oui"));
        rejectButton->setText(QStringLiteral("Non"));
    }
    fitToTexts();
}

// The designed sizes are the least: the buttons and the prompt grow to show their
// texts whole in the window's font and language, and the window with them.
void QuestionWindow::fitToTexts()
{
    const int buttonWidth =
        std::max({designButtonWidth, acceptButton->sizeHint().width(), rejectButton->sizeHint().width()});
    const int buttonHeight = qMax(designButtonHeight, acceptButton->sizeHint().height());
    // The 280 keeps the prompt at least that wide however long the button texts get. With 75-pixel
    // buttons the sum is 379, so the designed 391 stands and the prompt gets 292; with 100-pixel
    // buttons the window grows to 404 and the prompt gets 280.
    const int windowWidth = qMax(designWidth, 280 + buttonWidth + 3 * margin);
    const int buttonLeft = windowWidth - margin - buttonWidth;
    acceptButton->setGeometry(buttonLeft, margin, buttonWidth, buttonHeight);
    rejectButton->setGeometry(buttonLeft, margin + buttonHeight + buttonGap, buttonWidth, buttonHeight);

    const int promptWidth = buttonLeft - 2 * margin;
    shownPrompt->setGeometry(margin, margin, promptWidth,
                             qMax(minimumPromptHeight, shownPrompt->heightForWidth(promptWidth)));
    // The masked editor stands where the plain one does.
    const int editorTop = shownPrompt->geometry().bottom() + 1 + editorGap;
    const int editorHeight = textEditor->sizeHint().height();
    textEditor->setGeometry(margin, editorTop, 233, editorHeight);
    maskedEditor->setGeometry(margin, editorTop, 145, editorHeight);

    // QRect::bottom is the last row inside the rectangle, hence the + 1. A 41-high prompt ends at
    // 49, so the editor starts at 53; if it is 22 high, the content ends at 75 and the designed
    // height of 98 still holds.
    const int contentBottom = shownEditor() ? editorTop + editorHeight : shownPrompt->geometry().bottom() + 1;
    const int buttonsBottom = rejectButton->geometry().bottom() + 1;
    setFixedSize(windowWidth, std::max({designHeight, contentBottom + margin, buttonsBottom + margin}));
}

QuestionWindow::QuestionWindow(const QString &caption, const QString &prompt, QWidget *parent)
    : QuestionWindow(caption, prompt, parent, false)
{
}

QuestionWindow::QuestionWindow(const QString &caption, const QString &prompt, const QString &value,
                               const QString &mask, QWidget *parent)
    : QuestionWindow(caption, prompt, parent, true)
{
    // Shown as typed: the text is a folder, not a secret. A mask's text is
    // accepted even when it does not fill the mask.
    QLineEdit *editor = mask.isEmpty() ? textEditor : maskedEditor;
    if (!mask.isEmpty())
        maskedEditor->setInputMask(mask);
    editor->setText(value);
    editor->show();
    // The private constructor laid the window out with both editors hidden, so the height has to
    // be worked out again.
    fitToTexts();
}

QLineEdit *QuestionWindow::shownEditor() const
{
    // isHidden rather than isVisible: a child of a window not yet shown is never visible, and the
    // constructors already need the answer.
    if (!textEditor->isHidden())
        return textEditor;
    return maskedEditor->isHidden() ? nullptr : maskedEditor;
}

QString QuestionWindow::enteredText() const
{
    const QLineEdit *editor = shownEditor();
    return editor ? editor->text() : QString();
}

void QuestionWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (translated)
        return;
    // Set before the work, so that neither a later showing nor one after an exception translates
    // again.
    translated = true;
    try {
        if (QLineEdit *editor = shownEditor())
            editor->setFocus();
        translateWindow(this);
        fitToTexts();
    } catch (...) {
        // The window shows untranslated rather than not at all.
    }
}

} // namespace zolen
