// The program's own file-save dialog, driven with the keyboard as a user drives it.
#include "WindowTestSupport.h"

#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

using namespace zolen;

namespace {

void pressKey(QWidget *target, int key, const QString &text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

} // namespace

// The type offered first is the one shown; the name typed without a suffix gets the
// suffix of the type chosen in the list, the name proposed takes the suffix of the type
// chosen, and the chosen type is handed back.
TEST(DialogRunner, TheSaveDialogGivesTheNameTheSuffixOfTheChosenType)
{
    windowTest::programFolder home;
    const QList<SaveFileType> types{{QStringLiteral("Fichiers Excel 97-2003"), QStringLiteral("xls")},
                                    {QStringLiteral("Fichiers Excel"), QStringLiteral("xlsx")}};
    struct Case {
        const char *proposed;  // the name filled in, none when empty
        int offered;
        int key;  // pressed in the list of types: Up, Down, or none
        const char *typed;
        int chosen;
        const char *saved;
    };
    const Case cases[] = {
        {"", 0, 0, "mars", 0, "mars.xls"},
        {"", 0, Qt::Key_Down, "mars", 1, "mars.xlsx"},
        {"", 1, 0, "avril", 1, "avril.xlsx"},
        {"", 1, Qt::Key_Up, "mai", 0, "mai.xls"},
        {"", 0, 0, "juin.xlsx", 0, "juin.xlsx"},  // a suffix typed stays
        {"Zolen 2013-09.xls", 0, 0, "", 0, "Zolen 2013-09.xls"},
        {"Zolen 2013-09.xls", 0, Qt::Key_Down, "", 1, "Zolen 2013-09.xlsx"},
        {"Zolen 2013-09.xlsx", 1, Qt::Key_Up, "", 0, "Zolen 2013-09.xls"},
    };
    for (const Case &test : cases) {
        QTemporaryDir folder;
        int shownType = -1;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto *list = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(list, nullptr);
            ASSERT_NE(name, nullptr);
            shownType = list->currentIndex();
            if (test.key)
                pressKey(list, test.key);
            for (const QChar c : QString::fromLatin1(test.typed))
                pressKey(name, c.unicode(), QString(c));
            pressKey(name, Qt::Key_Return);
        });
        int type = test.offered;
        const QString proposed = *test.proposed ? folder.filePath(QString::fromLatin1(test.proposed)) : folder.path();
        const QString saved = dialogRunner().saveFileName(nullptr, QStringLiteral("Sauver"), proposed, types, type);
        EXPECT_EQ(shownType, test.offered) << test.proposed << test.typed;
        EXPECT_EQ(type, test.chosen) << test.proposed << test.typed;
        EXPECT_EQ(saved, folder.filePath(QString::fromLatin1(test.saved)));
    }
}
