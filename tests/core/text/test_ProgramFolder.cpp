#include "text/ProgramFolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zolen;

namespace {

class FolderHelpers : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        setProgramFolder(home.path() + "/");
    }
    QTemporaryDir home;
};

TEST_F(FolderHelpers, ProgramFolderAndSubFolders)
{
    EXPECT_EQ(programFolder(), home.path());
    EXPECT_EQ(programFolderSlash(), home.path() + "/");
    EXPECT_EQ(makerIniFile(), home.path() + "/Korvel.ini");

    EXPECT_EQ(programSubFolder("DataXZ", "2015", "03"), home.path() + "/DataXZ/2015/03");
    EXPECT_TRUE(QDir(home.path() + "/DataXZ/2015/03").exists());
    EXPECT_EQ(programSubFolderSlash("", "x"), home.path() + "/work/x/");
    EXPECT_TRUE(QDir(home.path() + "/work/x").exists());
    EXPECT_EQ(programSubFolder("a", "", "c"), home.path() + "/a");
}

TEST(PathHelpers, WithSlashNativePathAndFileStem)
{
    const struct {
        const char *path, *expected;
    } slashes[] = {{"", "/"}, {"/a", "/a/"}, {"/a/", "/a/"}};
    for (const auto &c : slashes)
        EXPECT_EQ(withSlash(c.path), c.expected) << c.path;

    EXPECT_EQ(nativePath("\\CASIO\\export\\"), "/CASIO/export/");
    EXPECT_EQ(nativePath("/pos/export/"), "/pos/export/");

    const struct {
        const char *path, *expected;
    } stems[] = {{"C:\\a.b\\Z001.TXT", "Z001"}, {"Z001", "Z001"},           {"/x.y/EJ2015.01.TXT", "EJ2015.01"},
                 {"/x.y/noext", "noext"},       {"C:\\a.b\\.hidden", ""},  {"name.", "name"}};
    for (const auto &c : stems)
        EXPECT_EQ(fileStem(c.path), c.expected) << c.path;
}

} // namespace
