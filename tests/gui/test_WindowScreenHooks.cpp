// The window program's screen hooks: the core's cursor stack shown as one
// application override cursor.
#include "gui/WindowScreenHooks.h"

#include "PageTestSupport.h"

#include "text/ScreenHooks.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace zolen;

namespace {

class WindowScreenHooksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pageTestSupport::application();
        installWindowHooks();
    }
    void TearDown() override
    {
        while (cursorDepth() > 0)
            popCursor();
        setScreenHooks(nullptr);
    }
    static int overrideShape()
    {
        const QCursor *shown = QGuiApplication::overrideCursor();
        return shown ? int(shown->shape()) : -1;
    }
};

TEST_F(WindowScreenHooksTest, NestedBusyCursorsShowOneOverrideUntilTheLastPop)
{
    pushHourglass();
    EXPECT_EQ(overrideShape(), int(Qt::WaitCursor));
    pushCursor(defaultCursor); // a level that shows the normal cursor again
    EXPECT_EQ(overrideShape(), -1);
    pushHourglass();
    EXPECT_EQ(overrideShape(), int(Qt::WaitCursor));
    popCursor();
    EXPECT_EQ(overrideShape(), -1);
    popCursor();
    EXPECT_EQ(overrideShape(), int(Qt::WaitCursor));
    popCursor();
    EXPECT_EQ(overrideShape(), -1);
    // Popping past the bottom leaves no override cursor behind.
    popCursor();
    EXPECT_EQ(overrideShape(), -1);
    EXPECT_EQ(cursorDepth(), 0);
}

} // namespace
