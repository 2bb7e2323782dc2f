#include "ButtonChooser.h"

#include "WindowFonts.h"

#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>

namespace zolen {

ButtonChooser::ButtonChooser(const QString &caption, const QStringList &texts, const QList<int> &values,
                             QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("ButtonChooser"));
    setFont(namedFont(QStringLiteral("Tahoma"), 8));
    setWindowTitle(caption);
    // The caption is the question: wide enough for the title bar to show it whole, with
    // room for the frame's icon and buttons. Title bars draw in the desktop's font, in
    // bold, larger than this window's.
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    const int width = qMax(windowWidth, QFontMetrics(titleFont).horizontalAdvance(caption) + titleBarRoom);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const qsizetype count = qMin(texts.size(), values.size());
    for (qsizetype i = 0; i < count; ++i) {
        auto *panel = new QWidget(this);
        panel->setFixedHeight(panelHeight);
        auto *button = new QPushButton(texts.at(i), panel);
        button->setGeometry((width - 180) / 2, 8, 180, 30);
        const int value = values.at(i);
        connect(button, &QPushButton::clicked, this, [this, value] {
            chosen = value;
            accept();
        });
        // Each panel goes above those placed before it.
        layout->insertWidget(0, panel);
    }
    setFixedSize(width, panelHeight * int(count));
}

} // namespace zolen
