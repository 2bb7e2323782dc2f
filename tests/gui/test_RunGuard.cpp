// One run at a time: the guard's state and its signal.
#include "gui/RunGuard.h"

#include "PageTestSupport.h"

#include <gtest/gtest.h>

using namespace zolen;

using zolen::ActiveRun;
using zolen::RunGuard;

namespace {

TEST(RunGuardTest, BusyForTheRunsScopeAndSignalled)
{
    pageTestSupport::application();
    QList<bool> signalled;
    const auto connection = QObject::connect(&RunGuard::instance(), &RunGuard::busyChanged,
                                             [&](bool busy) { signalled << busy; });
    {
        ActiveRun run;
        EXPECT_TRUE(RunGuard::instance().isBusy());
    }
    EXPECT_FALSE(RunGuard::instance().isBusy());
    EXPECT_EQ(signalled, (QList<bool>{true, false}));
    QObject::disconnect(connection);
}

} // namespace
