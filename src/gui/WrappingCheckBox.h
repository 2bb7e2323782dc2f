#pragma once
// A check box whose caption wraps over several lines in a narrow column, where
// a plain check box would cut it off.
#include <QCheckBox>

namespace zolen {

class WrappingCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit WrappingCheckBox(const QString &text, QWidget *parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &position) const override;

private:
    QRect textRect(int width) const;
    int indicatorWidth() const;
};

} // namespace zolen
