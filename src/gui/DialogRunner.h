#pragma once
// Every modal question the program puts to the user goes through one runner:
// the program's own windows by default, a scripted runner in the tests, so that
// no modal window ever blocks a test.
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace zolen {

enum class MessageKind { Information, Error };

// A type of file the save dialog offers: its description and its suffix, "xlsx".
struct SaveFileType {
    QString description;
    QString suffix;
};

class DialogRunner {
public:
    virtual ~DialogRunner() = default;
    // The message window; true when closed with "Ok".
    virtual bool message(MessageKind kind, const QString &text, const QString &caption) = 0;
    // The question window with "Oui" and "Non"; true for "Oui".
    virtual bool yesNo(const QString &caption, const QString &prompt) = 0;
    // The question window with an editor; value changes only when confirmed.
    virtual bool text(const QString &caption, const QString &prompt, QString &value, const QString &mask) = 0;
    // The button-list chooser: the clicked entry's value, 0 when closed without a click.
    virtual int choose(const QString &caption, const QStringList &texts, const QList<int> &values) = 0;
    // The file-save dialog, opened in the folder of proposedFile with its name filled in:
    // the chosen file, empty when cancelled. type: the index of the type offered first,
    // then of the type chosen, whose suffix a name typed without one gets.
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &proposedFile,
                                 const QList<SaveFileType> &types, int &type) = 0;
};

// Installs a runner (not owned); nullptr brings the program's windows back.
void setDialogRunner(DialogRunner *runner);
DialogRunner &dialogRunner();

// An empty caption becomes the translation of "Information" (showInfo) or "Erreur" (showError).
bool showInfo(const QString &text, const QString &caption = QString());
bool showError(const QString &text, const QString &caption = QString());
bool askYesNo(const QString &caption, const QString &prompt);
bool askText(const QString &caption, const QString &prompt, QString &value, const QString &mask = QString());
int chooseByButtons(const QString &caption, const QStringList &texts, const QList<int> &values);

} // namespace zolen
