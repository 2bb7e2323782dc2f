#include "QuestionWindow.h"

#include "WindowFonts.h"

#include "WindowTexts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zolen {

namespace {
constexpr int margin = 8;
constexpr int editorGap = 4;
} // namespace

QuestionWindow::QuestionWindow(const QString &caption, const QString &prompt, QWidget *parent, bool withEditor)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("QuestionWindow"));
    setFont(namedFont(QStringLiteral("MS Sans Serif"), 8));
    setFixedSize(391, 98);
    setWindowTitle(caption);

    Prompt = new QLabel(this);
    Prompt->setObjectName(QStringLiteral("Prompt"));
    setComponentTag(Prompt, noTranslationTag);
    Prompt->setTextFormat(Qt::PlainText);
    Prompt->setWordWrap(true);
    Prompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Prompt->setGeometry(margin, margin, 280, 41);
    Prompt->setText(prompt);

    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setGeometry(width() - margin - 75, margin, 75, 25);
    btnCancel = new QPushButton(QStringLiteral("Annuler"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(width() - margin - 75, margin + 25 + 6, 75, 25);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    btnOk->setDefault(true);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(margin, Prompt->geometry().bottom() + 1 + editorGap, 233, Edit1->sizeHint().height());
    Edit1->hide();
    // The masked editor stands where the plain one does.
    cxMaskEdit1 = new QLineEdit(this);
    cxMaskEdit1->setObjectName(QStringLiteral("cxMaskEdit1"));
    cxMaskEdit1->setGeometry(Edit1->x(), Edit1->y(), 145, Edit1->height());
    cxMaskEdit1->hide();
    for (QLineEdit *editor : {Edit1, cxMaskEdit1})
        connect(editor, &QLineEdit::returnPressed, this, &QDialog::accept);

    if (!withEditor) {
        Prompt->resize(Prompt->width(), Prompt->height() + Edit1->height() + 12);
        btnOk->setText(QStringLiteral("Oui"));
        btnCancel->setText(QStringLiteral("Non"));
    }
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
    } catch (...) {
        // The window shows untranslated rather than not at all.
    }
}

} // namespace zolen
