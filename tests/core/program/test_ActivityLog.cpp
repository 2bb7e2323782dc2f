#include "program/ActivityLog.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace zolen;
using testSupport::FreshProgramState;

namespace {

TEST_F(FreshProgramState, LogGoesToTheSinkAndLetsTheWindowBreathe)
{
    int breaths = 0;
    setBreatheHook([&breaths] { ++breaths; });
    logLine("lost"); // no sink yet: nothing written, no breath
    EXPECT_EQ(breaths, 0);

    QStringList lines;
    setLogSink([&lines](const QString &line) { lines.append(line); });
    logLine(" - un");
    logFormatted("%s fichiers sur %s, %d%%", {"3", "E:", 50});
    EXPECT_EQ(lines, (QStringList{" - un", "3 fichiers sur E:, 50%"}));
    EXPECT_EQ(breaths, 2);
}

} // namespace
