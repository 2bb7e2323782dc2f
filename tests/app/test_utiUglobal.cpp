/*
 * Checks the program folder and path helpers and the stack of mouse cursors. The folder tests
 * point the program folder at a temporary directory and compare both the returned path and what
 * exists on disk. The cursor tests put a recording screen behind the hooks, so that each push or
 * pop can be judged by the cursor it shows and by the depth it leaves.
 */
#include "app/utiUglobal.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace {

class FolderHelpers : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        SetProgramFolder(home.path() + "/");
    }
    QTemporaryDir home;
};

TEST_F(FolderHelpers, ProgramFolderAndSubFolders)
{
    EXPECT_EQ(ProgramFolder(), home.path());
    EXPECT_EQ(ProgramFolderSlash(), home.path() + "/");
    EXPECT_EQ(MakerIniPath(), home.path() + "/Korvel.ini");

    EXPECT_EQ(ProgramSubFolder("DataXZ", "2015", "03"), home.path() + "/DataXZ/2015/03");
    EXPECT_TRUE(QDir(home.path() + "/DataXZ/2015/03").exists());
    // An empty first part stands for the folder "work", while an empty later part ends the path:
    // "a", "", "c" gives a and drops c.
    EXPECT_EQ(ProgramSubFolderSlash("", "x"), home.path() + "/work/x/");
    EXPECT_TRUE(QDir(home.path() + "/work/x").exists());
    EXPECT_EQ(ProgramSubFolder("a", "", "c"), home.path() + "/a");
}

TEST(PathHelpers, WithSlashNativePathAndFileStem)
{
    const struct {
        const char *path, *expected;
    } slashes[] = {{"", "/"}, {"/a", "/a/"}, {"/a/", "/a/"}};
    for (const auto &c : slashes)
        EXPECT_EQ(WithSlash(c.path), c.expected) << c.path;

    EXPECT_EQ(NativePath("\\CASIO\\export\\"), "/CASIO/export/");
    EXPECT_EQ(NativePath("/pos/export/"), "/pos/export/");

    const struct {
        // Both kinds of slash separate folders, and the name is cut at its last dot: EJ2015.01.TXT
        // keeps .01, the dot in a.b belongs to the folder, and .hidden has nothing before its dot.
        const char *path, *expected;
    } stems[] = {{"C:\\a.b\\Z001.TXT", "Z001"}, {"Z001", "Z001"},           {"/x.y/EJ2015.01.TXT", "EJ2015.01"},
                 {"/x.y/noext", "noext"},       {"C:\\a.b\\.hidden", ""},  {"name.", "name"}};
    for (const auto &c : stems)
        EXPECT_EQ(FileStem(c.path), c.expected) << c.path;
}

class RecordingScreen : public TScreenHooks {
public:
    void ShowCursor(int cursor) override { shown.push_back(cursor); }
    Qt::KeyboardModifiers KeyboardModifiers() const override { return modifiers; }
    std::vector<int> shown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

class CursorStack : public ::testing::Test {
protected:
    void SetUp() override { SetScreenHooks(&screen); }
    void TearDown() override
    {
        // The stack is shared by the tests, so it is emptied here; the screen is detached before
        // the fixture that owns it is destroyed.
        while (CursorDepth() > 0)
            PopCursor();
        SetScreenHooks(nullptr);
    }
    RecordingScreen screen;
};

TEST_F(CursorStack, PopShowsThePreviousCursor)
{
    PushCursor(5);
    PushHourglass();
    EXPECT_EQ(screen.shown, (std::vector<int>{5, crHourGlass}));
    PopCursor();
    EXPECT_EQ(screen.shown.back(), 5);
    EXPECT_EQ(CursorDepth(), 1);
    PopCursor();
    EXPECT_EQ(screen.shown.back(), crDefault);
    EXPECT_EQ(CursorDepth(), 0);
    PopCursor(); // one pop too many stays at the bottom
    EXPECT_EQ(screen.shown.back(), crDefault);
    EXPECT_EQ(CursorDepth(), 0);
}

TEST_F(CursorStack, ElevenPushesAndElevenPops)
{
    for (int i = 1; i <= 11; ++i)
        PushCursor(i);
    EXPECT_EQ(CursorDepth(), 11);
    // Drops the cursors shown by the eleven pushes, leaving just the sequence of the pops to
    // compare.
    screen.shown.clear();
    for (int i = 0; i < 11; ++i)
        PopCursor();
    // The eleventh push is not remembered: the first pop shows slot 10.
    EXPECT_EQ(screen.shown, (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, crDefault}));
    EXPECT_EQ(CursorDepth(), 0);
}

// Ten levels are remembered. From depth 12 a pop arrives at level 11, which has no stored cursor,
// so the depth falls to 0 at once instead of to 11.
TEST_F(CursorStack, TwelfthLevelPopResetsToTheDefault)
{
    for (int i = 1; i <= 12; ++i)
        PushCursor(i);
    PopCursor(); // depth 11: not remembered
    EXPECT_EQ(screen.shown.back(), crDefault);
    EXPECT_EQ(CursorDepth(), 0);
}

TEST_F(CursorStack, KeyboardStateComesFromTheScreen)
{
    EXPECT_FALSE(IsCtrlDown());
    screen.modifiers = Qt::ControlModifier | Qt::ShiftModifier;
    EXPECT_TRUE(IsCtrlDown());
    EXPECT_TRUE(IsShiftDown());
    screen.modifiers = Qt::ShiftModifier;
    EXPECT_FALSE(IsCtrlDown());
    // Shift is still set in the recorder, so the false answer shows that without a screen no key
    // counts as held.
    SetScreenHooks(nullptr);
    EXPECT_FALSE(IsShiftDown());
    PushCursor(3); // harmless without a screen
    PopCursor();
}

} // namespace
