#pragma once
// The about page: a picture, the program's name and its version.
#include <QWidget>

class QLabel;

namespace zolen {

class AboutPage : public QWidget {
    Q_OBJECT
public:
    explicit AboutPage(QWidget *parent = nullptr);

    // The version label: "v " and the short version.
    void showAbout();
    QLabel *nameLabel() const { return programNameLabel; }
    QLabel *versionLabel() const { return programVersionLabel; }

private:
    QLabel *programNameLabel;
    QLabel *programVersionLabel;
};

} // namespace zolen
