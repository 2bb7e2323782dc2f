// The demonstration notice: shown only in demonstration mode, kept out of the
// window-text translation, plain text, and a Ctrl+Shift double-click asks for
// the sample-data window.
#include "gui/DemoNotice.h"

#include "import/DemoMode.h"
#include "text/ProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zolen;

using zolen::DemoNotice;

namespace {

// Switches demonstration mode by pointing the program folder at a directory under a temporary
// root, then builds a notice in a shown window and counts the signals its double-clicks raise. The
// tests call startIn before constructing the notice, so the mode is settled by then. Events are
// sent synchronously, so the count can be read straight after each click.
class DemoNoticeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // QApplication keeps a reference to argc and uses argv for its whole life, so these must
        // outlive this function.
        static int argc = 1;
        static char name[] = "test_DemoNotice";
        static char *argv[] = {name, nullptr};
        if (!qApp)
            new QApplication(argc, argv);
    }
    void TearDown() override
    {
        // Decides the mode again from the bare root, so that a later test does not inherit the
        // DemoZolen folder.
        setProgramFolder(root.path());
        zolen::decideDemoMode();
    }
    void startIn(const QString &folder)
    {
        QDir().mkpath(root.filePath(folder));
        setProgramFolder(root.filePath(folder));
        zolen::decideDemoMode();
    }
    static void doubleClick(QWidget &widget, Qt::KeyboardModifiers modifiers)
    {
        QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(5, 5), widget.mapToGlobal(QPointF(5, 5)),
                          Qt::LeftButton, Qt::LeftButton, modifiers);
        QApplication::sendEvent(&widget, &event);
    }

    QTemporaryDir root;
};

TEST_F(DemoNoticeTest, DemonstrationShowsThePlainNoticeAndOpensTheGeneratorOnCtrlShift)
{
    startIn("DemoZolen");
    QWidget window;
    auto *notice = new DemoNotice(&window);
    window.show();
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->property("tag").toInt(), 99);
    EXPECT_EQ(notice->textFormat(), Qt::PlainText);
    EXPECT_EQ(notice->text(), zolen::demoNoticeText());

    int requests = 0;
    QObject::connect(notice, &DemoNotice::generatorRequested, [&] { ++requests; });
    const struct {
        Qt::KeyboardModifiers modifiers;
        int expected;
    } cases[] = {{Qt::NoModifier, 0},
                 {Qt::ControlModifier, 0},
                 {Qt::ShiftModifier, 0},
                 {Qt::AltModifier | Qt::ShiftModifier, 0},
                 {Qt::ControlModifier | Qt::ShiftModifier, 1},
                 {Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier, 1}};
    // Alt added to Ctrl+Shift still counts, while Alt+Shift does not: both keys are required and
    // extra ones are tolerated.
    for (const auto &c : cases) {
        requests = 0;
        doubleClick(*notice, c.modifiers);
        EXPECT_EQ(requests, c.expected) << c.modifiers.toInt();
    }
}

TEST_F(DemoNoticeTest, NormalModeHidesItAndIgnoresTheKeys)
{
    // Differs from the demonstration folder only in case, which is enough for normal mode.
    startIn("demozolen");
    QWidget window;
    auto *notice = new DemoNotice(&window);
    window.show();
    EXPECT_FALSE(notice->isVisible());
    int requests = 0;
    QObject::connect(notice, &DemoNotice::generatorRequested, [&] { ++requests; });
    // A sent event reaches even a hidden widget, so the zero shows that the notice itself ignores
    // the keys.
    doubleClick(*notice, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(requests, 0);
}

} // namespace
