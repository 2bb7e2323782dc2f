#include "program/ActivityLog.h"

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <thread>

using namespace zolen;
using testSupport::FreshProgramState;

namespace {

TEST_F(FreshProgramState, LogGoesToTheSinkOfItsThread)
{
    logLine("lost"); // no sink yet: nothing written

    QStringList lines;
    setLogSink([&lines](const QString &line) { lines.append(line); });
    logLine(" - un");
    logFormatted("%s fichiers sur %s, %d%%", {"3", "E:", 50});
    // A run's thread writes to its own sink, never into this one.
    QStringList runLines;
    std::thread run([&runLines] {
        logLine("sans sink");
        setLogSink([&runLines](const QString &line) { runLines.append(line); });
        logError("disque plein");
        setLogSink(nullptr);
    });
    run.join();
    EXPECT_EQ(lines, (QStringList{" - un", "3 fichiers sur E:, 50%"}));
    EXPECT_EQ(runLines, QStringList{" - Erreur:disque plein"});
}

} // namespace
