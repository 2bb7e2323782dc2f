// The general error report: what escapes an event handler is shown, and the
// program goes on.
#include "gui/Application.h"

#include "WindowTestSupport.h"

#include "gui/ButtonChooser.h"
#include "gui/MainWindow.h"
#include "gui/WindowProgram.h"
#include "settings/IniFile.h"
#include "text/TextHelpers.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <csignal>
#include <stdexcept>

using namespace zolen;

namespace {

class ThrowingObject : public QObject {
public:
    std::function<void()> failure;
    int handled = 0;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        ++handled;
        failure();
        return true;
    }
};

TEST(GeneralErrorReport, EscapedErrorsAreShownAndTheLoopGoesOn)
{
    windowTest::programFolder home;
    windowTest::ScriptedDialogs dialogs;
    ThrowingObject receiver;
    const struct {
        std::function<void()> failure;
        const char *shown;
    } cases[] = {
        {[] { throw Error("Impossible d'enregistrer le fichier a.xls: disque plein"); },
         "Impossible d'enregistrer le fichier a.xls: disque plein"},
        {[] { throw std::runtime_error("bad state"); }, "bad state"},
        {[] { throw 42; }, "?"},
    };
    for (const auto &c : cases) {
        receiver.failure = c.failure;
        QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(receiver.handled, 3);
    ASSERT_EQ(dialogs.asked.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dialogs.asked[i].kind, "error");
        EXPECT_EQ(dialogs.asked[i].text, QString::fromUtf8(cases[i].shown));
    }
}

// The end of the session (SIGTERM) closes the window as the user would: the
// placement is stored, and the program goes on to its end instead of dying.
TEST(TerminationRequest, ClosesTheWindowAndSavesWhatItKeeps)
{
    windowTest::programFolder home;
    windowTest::ScriptedDialogs dialogs;
    home.storeLanguage(frenchLanguage);
    writeSettingInt("CURCAI", 4);
    static_cast<Application *>(qApp)->closeWindowsOnStopSignals();
    MainWindow window;
    window.show();
    ASSERT_FALSE(QFile::exists(propertiesStoreFile(QString())));

    ASSERT_EQ(std::raise(SIGTERM), 0);
    QElapsedTimer timer;
    timer.start();
    while (window.isVisible() && timer.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(window.isVisible());
    WindowPlacement placement;
    EXPECT_TRUE(loadWindowPlacement(propertiesStoreFile(QString()), "FzolMain", placement));
    EXPECT_TRUE(dialogs.asked.isEmpty());
}

// A first start asks for the model before the main window shows. Stopped there, the
// program ends: no main window opens behind the question, and no model is kept.
TEST(TerminationRequest, DuringTheFirstStartQuestionEndsTheProgram)
{
    windowTest::programFolder home;
    home.storeLanguage(frenchLanguage);
    bool questionSeen = false;
    QTimer stopAtTheQuestion;
    QObject::connect(&stopAtTheQuestion, &QTimer::timeout, [&] {
        if (!questionSeen && qobject_cast<ButtonChooser *>(QApplication::activeModalWidget())) {
            questionSeen = true;
            std::raise(SIGTERM);
        }
    });
    stopAtTheQuestion.start(20);
    // Should the program go on regardless, its loop is ended from here.
    bool stillRunning = false;
    QTimer endTheLoop;
    endTheLoop.setSingleShot(true);
    QObject::connect(&endTheLoop, &QTimer::timeout, [&] {
        stillRunning = true;
        QCoreApplication::exit(1);
    });
    endTheLoop.start(15000);

    const int code = runWindowProgram(*static_cast<Application *>(qApp));
    EXPECT_TRUE(questionSeen);
    EXPECT_FALSE(stillRunning);
    EXPECT_EQ(code, 0);
    for (QWidget *window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
    EXPECT_EQ(loadCurrentModel(), 0);
}

} // namespace
