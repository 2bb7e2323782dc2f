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

    lblTxt = new QLabel(this);
    lblTxt->setObjectName(QStringLiteral("lblTxt"));
    lblTxt->setTextFormat(Qt::PlainText);
    lblTxt->setAlignment(Qt::AlignCenter);
    lblTxt->setWordWrap(true);
    lblTxt->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblTxt->setContextMenuPolicy(Qt::NoContextMenu);
    pb = new QProgressBar(this);
    pb->setObjectName(QStringLiteral("pb"));
    pb->setFixedHeight(progressHeight);
    pb->setTextVisible(false);
    pb->hide();
    gb1 = new QWidget(this);
    gb1->setObjectName(QStringLiteral("gb1"));
    gb1->setFixedHeight(buttonPanelHeight);
    btnYes = new QPushButton(QStringLiteral("Oui"), gb1);
    btnYes->setObjectName(QStringLiteral("btnYes"));
    btnNo = new QPushButton(QStringLiteral("Non"), gb1);
    btnNo->setObjectName(QStringLiteral("btnNo"));
    for (QPushButton *button : {btnYes, btnNo})
        button->setFixedSize(75, 25);
    connect(btnYes, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnNo, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout(gb1);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    buttons->addWidget(btnYes);
    buttons->addWidget(btnNo);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(lblTxt, 1);
    layout->addWidget(pb);
    layout->addWidget(gb1);

    // Not translated: the one text of this window that nobody translates.
    auto *menuCopy = new QAction(QStringLiteral("Copier le message dans le presse papier"), this);
    menuCopy->setObjectName(QStringLiteral("menuCopy"));
    connect(menuCopy, &QAction::triggered, this, &MessageWindow::copyMessage);
    addAction(menuCopy);
    setContextMenuPolicy(Qt::ActionsContextMenu);

    if (!caption.isEmpty())
        setWindowTitle(caption);
    else
        setWindowTitle(translate(kind == MessageKind::Error ? QStringLiteral("Erreur") : QStringLiteral("Information")));
    lblTxt->setText(u'\n' + text);

    // Taller for a long text, measured as one line in the font actually used;
    // the text area never grows beyond 400 pixels.
    const QFontMetrics metrics(lblTxt->font());
    const int labelWidth = clientWidth;
    const int labelHeight = clientHeight - buttonPanelHeight - progressHeight;
    const int lines = metrics.horizontalAdvance(text) / labelWidth + 3;
    const int needed = qMin(lines * metrics.height(), maximumTextHeight);
    resize(clientWidth, clientHeight + qMax(0, needed - labelHeight));

    btnNo->hide();
    btnYes->setText(QStringLiteral("Ok"));
    btnYes->setDefault(true);
    btnYes->setFocus();
}

void MessageWindow::copyMessage()
{
    QApplication::clipboard()->setText(lblTxt->text());
}

} // namespace zolen
