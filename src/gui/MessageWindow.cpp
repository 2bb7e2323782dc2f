/*
 * Builds a small stay-on-top dialog with one text above a single visible button. The constructor
 * does nearly all the work: it creates and stacks the widgets, fills in title and text, then sizes
 * the window from the measured text. Both buttons end the dialog through QDialog's accept and
 * reject. Copying reads the text back from the label, not from the constructor's argument.
 */
#include "MessageWindow.h"

#include "WindowFonts.h"

#include "text/Translate.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zolen {

MessageWindow::MessageWindow(MessageKind kind, const QString &text, const QString &caption, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("MessageWindow"));
    setFont(mainWindowFont());
    // The outer width stays within 333 .. 341 pixels: a frame of 8 around 325 .. 333.
    setMinimumWidth(clientWidth);
    setMaximumWidth(clientWidth + 8);

    messageLabel = new QLabel(this);
    messageLabel->setObjectName(QStringLiteral("lblTxt"));
    messageLabel->setTextFormat(Qt::PlainText);
    messageLabel->setAlignment(Qt::AlignCenter);
    messageLabel->setWordWrap(true);
    messageLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The label leaves right clicks to the window, whose menu holds the copy action; a selectable
    // label would otherwise open its own standard text menu.
    messageLabel->setContextMenuPolicy(Qt::NoContextMenu);
    progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("pb"));
    progress->setFixedHeight(progressHeight);
    progress->setTextVisible(false);
    progress->hide();
    buttonPanel = new QWidget(this);
    buttonPanel->setObjectName(QStringLiteral("gb1"));
    buttonPanel->setFixedHeight(buttonPanelHeight);
    acceptButton = new QPushButton(QStringLiteral("Oui"), buttonPanel);
    acceptButton->setObjectName(QStringLiteral("btnYes"));
    rejectButton = new QPushButton(QStringLiteral("Non"), buttonPanel);
    rejectButton->setObjectName(QStringLiteral("btnNo"));
    for (QPushButton *button : {acceptButton, rejectButton})
        button->setFixedSize(75, 25);
    connect(acceptButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(rejectButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout(buttonPanel);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    buttons->addWidget(acceptButton);
    buttons->addWidget(rejectButton);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(messageLabel, 1);
    layout->addWidget(progress);
    layout->addWidget(buttonPanel);

    // Not translated: the one text of this window that nobody translates.
    auto *copyAction = new QAction(QStringLiteral("Copier le message dans le presse papier"), this);
    copyAction->setObjectName(QStringLiteral("menuCopy"));
    connect(copyAction, &QAction::triggered, this, &MessageWindow::copyMessage);
    addAction(copyAction);
    // The menu is built from the window's action list, so addAction is what puts the entry there.
    setContextMenuPolicy(Qt::ActionsContextMenu);

    if (!caption.isEmpty())
        setWindowTitle(caption);
    else
        setWindowTitle(translate(kind == MessageKind::Error ? QStringLiteral("Erreur") : QStringLiteral("Information")));
    messageLabel->setText(u'\n' + text);

    // Taller for a long text, measured as one line in the font actually used;
    // the text area never grows beyond 400 pixels.
    const QFontMetrics metrics(messageLabel->font());
    const int labelWidth = clientWidth;
    const int labelHeight = clientHeight - buttonPanelHeight - progressHeight;
    // With a text 1000 pixels wide, 1000 / 325 = 3, plus 3 gives 6 lines. At 16 pixels a line that
    // is 96, 6 more than the label's 135 - 37 - 8 = 90, so the window gets 141 high. The added
    // lines also cover the remainder dropped by the division and the leading line break.
    const int lines = metrics.horizontalAdvance(text) / labelWidth + 3;
    const int needed = qMin(lines * metrics.height(), maximumTextHeight);
    // A short text keeps the height of 135; the cap gives at most 135 + 400 - 90 = 445.
    resize(clientWidth, clientHeight + qMax(0, needed - labelHeight));

    // With this button hidden, Escape still rejects the dialog, as in any QDialog.
    rejectButton->hide();
    acceptButton->setText(QStringLiteral("Ok"));
    acceptButton->setDefault(true);
    acceptButton->setFocus();
}

void MessageWindow::copyMessage()
{
    QApplication::clipboard()->setText(messageLabel->text());
}

} // namespace zolen
