/*
 * Checks the cursor stack and the keyboard queries against a screen that records what it is told
 * to show. The fixture installs that screen through setScreenHooks, the tests push and pop, and
 * the recorded cursors are compared together with cursorDepth. The stack lives outside the
 * fixture, so each test has to leave it empty for the next.
 */
#include "text/ScreenHooks.h"

#include <gtest/gtest.h>
#include <vector>

using namespace zolen;

namespace {

class RecordingScreen : public ScreenHooks {
public:
    void showCursor(int cursor) override { shown.push_back(cursor); }
    Qt::KeyboardModifiers keyboardModifiers() const override { return modifiers; }
    std::vector<int> shown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

class CursorStack : public ::testing::Test {
protected:
    void SetUp() override { setScreenHooks(&screen); }
    void TearDown() override
    {
        // Levels left by a test that stopped early would become the next test's starting depth.
        // The hooks are cleared as well, because the screen dies with the fixture.
        while (cursorDepth() > 0)
            popCursor();
        setScreenHooks(nullptr);
    }
    RecordingScreen screen;
};

TEST_F(CursorStack, PopShowsThePreviousCursor)
{
    pushCursor(5);
    pushHourglass();
    EXPECT_EQ(screen.shown, (std::vector<int>{5, hourglassCursor}));
    popCursor();
    EXPECT_EQ(screen.shown.back(), 5);
    EXPECT_EQ(cursorDepth(), 1);
    popCursor();
    EXPECT_EQ(screen.shown.back(), defaultCursor);
    EXPECT_EQ(cursorDepth(), 0);
    popCursor(); // one pop too many stays at the bottom
    EXPECT_EQ(screen.shown.back(), defaultCursor);
    EXPECT_EQ(cursorDepth(), 0);
}

TEST_F(CursorStack, ElevenPushesAndElevenPops)
{
    for (int i = 1; i <= 11; ++i)
        pushCursor(i);
    EXPECT_EQ(cursorDepth(), 11);
    screen.shown.clear();
    for (int i = 0; i < 11; ++i)
        popCursor();
    // The eleventh push is not remembered: the first pop shows slot 10.
    EXPECT_EQ(screen.shown, (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, defaultCursor}));
    EXPECT_EQ(cursorDepth(), 0);
}

TEST_F(CursorStack, TwelfthLevelPopResetsToTheDefault)
{
    for (int i = 1; i <= 12; ++i)
        pushCursor(i);
    // Depth goes from 12 to 11, a level that has no remembered cursor, so the whole stack drops to
    // 0 instead of showing cursor 11.
    popCursor(); // depth 11: not remembered
    EXPECT_EQ(screen.shown.back(), defaultCursor);
    EXPECT_EQ(cursorDepth(), 0);
}

TEST_F(CursorStack, KeyboardStateComesFromTheScreen)
{
    EXPECT_FALSE(isCtrlDown());
    screen.modifiers = Qt::ControlModifier | Qt::ShiftModifier;
    EXPECT_TRUE(isCtrlDown());
    EXPECT_TRUE(isShiftDown());
    screen.modifiers = Qt::ShiftModifier;
    EXPECT_FALSE(isCtrlDown());
    setScreenHooks(nullptr);
    EXPECT_FALSE(isShiftDown());
    pushCursor(3); // harmless without a screen
    popCursor();
}

} // namespace
