// One run at a time: the guard's state and signal, and the settings a run
// keeps from its start while the window changes them meanwhile.
#include "gui/RunGuard.h"

#include "PageTestSupport.h"
#include "program/RegisterModels.h"
#include "program/Options.h"
#include "program/ActivityLog.h"

#include <gtest/gtest.h>

using namespace zolen;

using zolen::ActiveRun;
using zolen::RunGuard;

namespace {

TEST(RunGuardTest, RunKeepsItsStartSettingsAndTakesChangesAtItsEnd)
{
    pageTestSupport::application();
    currentModel = 4;
    options.pluItems = true;
    options.forcedCardFolder.clear();
    QList<bool> signalled;
    const auto connection = QObject::connect(&RunGuard::instance(), &RunGuard::busyChanged,
                                             [&](bool busy) { signalled << busy; });
    int modelSeen = 0;
    bool pluSeen = false;
    setBreatheHook([] { // the options page changes the model and a flag meanwhile
        currentModel = 1;
        options.pluItems = false;
        options.forcedCardFolder = "/x/";
    });
    {
        ActiveRun run;
        EXPECT_TRUE(RunGuard::instance().isBusy());
        letWindowBreathe();
        modelSeen = currentModel;
        pluSeen = options.pluItems;
        EXPECT_EQ(options.forcedCardFolder, "");
    }
    EXPECT_EQ(modelSeen, 4);
    EXPECT_TRUE(pluSeen);
    EXPECT_EQ(currentModel, 1);
    EXPECT_FALSE(options.pluItems);
    EXPECT_EQ(options.forcedCardFolder, "/x/");
    EXPECT_FALSE(RunGuard::instance().isBusy());
    EXPECT_EQ(signalled, (QList<bool>{true, false}));
    EXPECT_TRUE(currentBreatheHook()); // the window's hook is back
    QObject::disconnect(connection);
    setBreatheHook(nullptr);
    currentModel = 0;
    options.pluItems = true;
    options.forcedCardFolder.clear();
}

TEST(RunGuardTest, RunWithoutChangesLeavesTheSettings)
{
    pageTestSupport::application();
    currentModel = 5;
    {
        ActiveRun run;
        letWindowBreathe();
    }
    EXPECT_EQ(currentModel, 5);
    EXPECT_FALSE(currentBreatheHook());
    currentModel = 0;
}

} // namespace
