#pragma once
// A small window offering a handful of choices, one large button each; the
// clicked button's value is the answer, 0 when the window closes without a click.
// The last entry stands at the top.
#include <QDialog>
#include <QList>
#include <QStringList>

namespace zolen {

class ButtonChooser : public QDialog {
    Q_OBJECT
public:
    ButtonChooser(const QString &caption, const QStringList &texts, const QList<int> &values,
                  QWidget *parent = nullptr);

    int choice() const { return chosen; }

    static constexpr int panelHeight = 46;
    static constexpr int windowWidth = 260;
    static constexpr int titleBarRoom = 110;

private:
    int chosen = 0;
};

} // namespace zolen
