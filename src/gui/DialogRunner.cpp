/*
 * Puts each question to the installed runner or, with none installed, to the program's own
 * windows. WindowDialogs builds a window for the one question, runs it through execUnlessStopping
 * and turns its result into a plain answer. After a stop request no window is shown, and the
 * caller gets the answer for a cancelled one: false, 0 or an empty name.
 */
#include "DialogRunner.h"

#include "Application.h"
#include "ButtonChooser.h"
#include "MessageWindow.h"
#include "QuestionWindow.h"

#include <QApplication>
#include <QFileDialog>

#include <algorithm>

namespace zolen {

namespace {

// The windows are centred on the window the user is working in.
QWidget *centreWindow()
{
    // Null when none of the program's windows is active; the question then has no parent to be
    // centred on.
    return QApplication::activeWindow();
}

// A program asked to stop opens no more windows: each is answered as if closed.
int execUnlessStopping(QDialog &window)
{
    return Application::stopRequested() ? int(QDialog::Rejected) : window.exec();
}

class WindowDialogs : public DialogRunner {
public:
    bool message(MessageKind kind, const QString &text, const QString &caption) override
    {
        MessageWindow window(kind, text, caption, centreWindow());
        return execUnlessStopping(window) == QDialog::Accepted;
    }
    bool yesNo(const QString &caption, const QString &prompt) override
    {
        QuestionWindow window(caption, prompt, centreWindow());
        return execUnlessStopping(window) == QDialog::Accepted;
    }
    bool text(const QString &caption, const QString &prompt, QString &value, const QString &mask) override
    {
        QuestionWindow window(caption, prompt, value, mask, centreWindow());
        if (execUnlessStopping(window) != QDialog::Accepted)
            return false;
        value = window.enteredText();
        return true;
    }
    int choose(const QString &caption, const QStringList &texts, const QList<int> &values) override
    {
        ButtonChooser window(caption, texts, values, centreWindow());
        // The result code is not needed: choice is 0 until a button sets it, and so also when the
        // window never ran.
        execUnlessStopping(window);
        return window.choice();
    }
    QString saveFileName(QWidget *parent, const QString &caption, const QString &proposedFile,
                         const QList<SaveFileType> &types, int &type) override
    {
        // Qt's own dialog: its overwrite question sees the name with the suffix added,
        // and choosing another type swaps the suffix of the name filled in.
        QStringList filters;
        // A description "Workbook" with suffix "xlsx" becomes the filter "Workbook (*.xlsx)".
        for (const SaveFileType &offered : types)
            filters << offered.description + QStringLiteral(" (*.") + offered.suffix + QLatin1Char(')');
        QFileDialog dialog(parent, caption, proposedFile);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilters(filters);
        // Keeps the caller's index and the suffix for names typed without one in step. Since type
        // is written at each change of filter, it keeps the last one picked even when the dialog
        // is then cancelled.
        const auto choose = [&](int index) {
            type = index;
            dialog.setDefaultSuffix(types.value(index).suffix);
        };
        // An index out of range goes to the nearest type: with two types, 5 becomes 1 and -1
        // becomes 0. At least one type is needed, since std::clamp requires an upper bound not
        // below the lower one.
        choose(std::clamp<int>(type, 0, int(types.size()) - 1));
        dialog.selectNameFilter(filters.value(type));
        // filters and types have the same order, so a filter's place in one is its index in the
        // other. Two types with the same description and suffix would both be taken for the first.
        QObject::connect(&dialog, &QFileDialog::filterSelected,
                         [&](const QString &filter) { choose(int(filters.indexOf(filter))); });
        if (execUnlessStopping(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    }
};

WindowDialogs windowDialogs;
// Whoever installs a runner keeps it alive until another one, or nullptr, takes its place.
DialogRunner *installed = nullptr;

} // namespace

void setDialogRunner(DialogRunner *runner)
{
    installed = runner;
}

DialogRunner &dialogRunner()
{
    // Looked up for each question, so a newly installed runner counts from the next one.
    return installed ? *installed : windowDialogs;
}

bool showInfo(const QString &text, const QString &caption)
{
    return dialogRunner().message(MessageKind::Information, text, caption);
}

bool showError(const QString &text, const QString &caption)
{
    return dialogRunner().message(MessageKind::Error, text, caption);
}

bool askYesNo(const QString &caption, const QString &prompt)
{
    return dialogRunner().yesNo(caption, prompt);
}

bool askText(const QString &caption, const QString &prompt, QString &value, const QString &mask)
{
    return dialogRunner().text(caption, prompt, value, mask);
}

int chooseByButtons(const QString &caption, const QStringList &texts, const QList<int> &values)
{
    return dialogRunner().choose(caption, texts, values);
}

} // namespace zolen
