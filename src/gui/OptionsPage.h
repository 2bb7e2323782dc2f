#pragma once
// The options page: the option flags as check boxes, the register model, the
// language and the folder on the card. Changes act on the program's state at
// once; the flags are written at program end, the model at once.
#include <QHash>
#include <QList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace zolen {

class OptionsPage : public QWidget {
    Q_OBJECT
public:
    // Changes are announced to mainWindow (the journals tab follows its flag).
    explicit OptionsPage(QObject *mainWindow, QWidget *parent = nullptr);

    // Sets the controls from the program's state, firing nothing.
    void start();
    // The flags are saved at program end, not here.
    void saveSettings() {}

    // Runs the language window; closed without a choice, nothing changes.
    void changeLanguage();
    // Asks for the folder on the card; a folder the settings cannot hold is refused.
    void changeFolder();

    // The fourteen boxes in the order they are set from their flags.
    const QList<QCheckBox *> &checkBoxes() const { return boxes; }
    QCheckBox *checkBoxFor(const bool *flag) const;
    QComboBox *modelList() const { return modelBox; }
    QLabel *languageLabel() const { return languageNameLabel; }
    QLabel *folderLabel() const { return cardFolderLabel; }

private:
    void copyChanges();
    QCheckBox *addBox(const QString &caption, bool *flag, QWidget *parent, bool wrapping = false);

    QObject *mainWindow;
    QList<QCheckBox *> boxes;
    QHash<const QCheckBox *, bool *> flagOfBox;
    QList<QGroupBox *> framelessBoxes;
    QComboBox *modelBox;
    QLabel *languageNameLabel;
    QLabel *cardFolderLabel;
    bool updating = false;
};

} // namespace zolen
