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

    Prompt = new QLabel(this);
    Prompt->setObjectName(QStringLiteral("Prompt"));
    setComponentTag(Prompt, noTranslationTag);
    Prompt->setTextFormat(Qt::PlainText);
    Prompt->setWordWrap(true);
    Prompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Prompt->setText(prompt);

    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("Annuler"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    btnOk->setDefault(true);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->hide();
    cxMaskEdit1 = new QLineEdit(this);
    cxMaskEdit1->setObjectName(QStringLiteral("cxMaskEdit1"));
    cxMaskEdit1->hide();
    for (QLineEdit *editor : {Edit1, cxMaskEdit1})
        connect(editor, &QLineEdit::returnPressed, this, &QDialog::accept);

    // Without an editor the prompt takes its place.
    minimumPromptHeight = withEditor ? 41 : 41 + Edit1->sizeHint().height() + 12;
    if (!withEditor) {
        btnOk->setText(QStringLiteral("Oui"));
        btnCancel->setText(QStringLiteral("Non"));
    }
    fitToTexts();
}

// The designed sizes are the least: the buttons and the prompt grow to show their
// texts whole in the window's font and language, and the window with them.
void QuestionWindow::fitToTexts()
{
    const int buttonWidth = std::max({designButtonWidth, btnOk->sizeHint().width(), btnCancel->sizeHint().width()});
    const int buttonHeight = qMax(designButtonHeight, btnOk->sizeHint().height());
    const int windowWidth = qMax(designWidth, 280 + buttonWidth + 3 * margin);
    const int buttonLeft = windowWidth - margin - buttonWidth;
    btnOk->setGeometry(buttonLeft, margin, buttonWidth, buttonHeight);
    btnCancel->setGeometry(buttonLeft, margin + buttonHeight + buttonGap, buttonWidth, buttonHeight);

    const int promptWidth = buttonLeft - 2 * margin;
    Prompt->setGeometry(margin, margin, promptWidth, qMax(minimumPromptHeight, Prompt->heightForWidth(promptWidth)));
    // The masked editor stands where the plain one does.
    const int editorTop = Prompt->geometry().bottom() + 1 + editorGap;
    const int editorHeight = Edit1->sizeHint().height();
    Edit1->setGeometry(margin, editorTop, 233, editorHeight);
    cxMaskEdit1->setGeometry(margin, editorTop, 145, editorHeight);

    const int contentBottom = shownEditor() ? editorTop + editorHeight : Prompt->geometry().bottom() + 1;
    const int buttonsBottom = btnCancel->geometry().bottom() + 1;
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
    QLineEdit *editor = mask.isEmpty() ? Edit1 : cxMaskEdit1;
    if (!mask.isEmpty())
        cxMaskEdit1->setInputMask(mask);
    editor->setText(value);
    editor->show();
    fitToTexts();
}

QLineEdit *QuestionWindow::shownEditor() const
{
    if (!Edit1->isHidden())
        return Edit1;
    return cxMaskEdit1->isHidden() ? nullptr : cxMaskEdit1;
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
