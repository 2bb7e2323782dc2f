/*
 * Tests where the program looks for its folders and files, and the small path helpers beside that.
 * The program folder is process-wide state, so the fixture sets it to a fresh temporary folder
 * before each of its tests. The layout tests build an installation tree piece by piece and ask
 * again after each change, so the order of their steps matters.
 */
#include "text/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zolen;

namespace {

class FolderHelpers : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // Passed with a closing slash on purpose: programFolder() must return it without one, and
        // programFolderSlash() with exactly one.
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
    // An empty first part stands for the work folder. An empty later part ends the path instead,
    // so "a", "", "c" below gives just a. The folders are created by the call.
    EXPECT_EQ(programSubFolderSlash("", "x"), home.path() + "/work/x/");
    EXPECT_TRUE(QDir(home.path() + "/work/x").exists());
    EXPECT_EQ(programSubFolder("a", "", "c"), home.path() + "/a");
}

// The translation file is read from the user's copy when there is one, else from
// the shipped files; new texts always go to the user's copy.
TEST_F(FolderHelpers, TranslationFileFromTheUsersCopyElseTheShippedOne)
{
    const QString own = home.path() + "/Zolen_Tra.ini";
    EXPECT_EQ(userTranslationFile(), own);
    EXPECT_EQ(translationFile(), programLayout().sharedFolder + "/Zolen_Tra.ini");
    // An empty file is enough: its presence decides, not its content.
    QFile file(own);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(translationFile(), own);
}

// PREFIX/bin beside PREFIX/share/zolen is an installation, unless the program's own
// folder holds the translation file or a file named "portable".
TEST(ProgramLayouts, InstalledOnlyInAPrefixWithItsSharedFilesAndNoPortableMark)
{
    QTemporaryDir prefix, data;
    ASSERT_TRUE(prefix.isValid() && data.isValid());
    // The data folder of an installation is made of this variable and the application name, so
    // both are set before layoutOf is asked. It lies in a second temporary folder to keep it apart
    // from the prefix.
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    QCoreApplication::setApplicationName("Zolen");
    const QDir root(prefix.path());
    for (const char *folder : {"usr/bin", "usr/share/zolen", "opt/zolen", "opt/share/zolen"})
        ASSERT_TRUE(root.mkpath(folder));
    // Creates an empty file, which is closed when the function returns. The folder must exist
    // already, hence the mkpath calls above.
    const auto touch = [&root](const QString &path) {
        QFile file(root.filePath(path));
        return file.open(QIODevice::WriteOnly);
    };
    const QString bin = root.filePath("usr/bin");

    // Without the shipped translation file, not an installation.
    EXPECT_FALSE(layoutOf(bin).installed);
    ASSERT_TRUE(touch("usr/share/zolen/Zolen_Tra.ini"));
    const ProgramLayout installed = layoutOf(bin);
    EXPECT_TRUE(installed.installed);
    EXPECT_EQ(installed.dataFolder, data.path() + "/Zolen");
    EXPECT_EQ(installed.sharedFolder, root.filePath("usr/share/zolen"));
    // The test never creates usr/lib/zolen, so this path is derived from the prefix without asking
    // whether it exists.
    EXPECT_EQ(installed.helperFolder, root.filePath("usr/lib/zolen"));

    // A folder that is not a bin folder stays portable, shared files or not.
    ASSERT_TRUE(touch("opt/share/zolen/Zolen_Tra.ini"));
    const ProgramLayout portable = layoutOf(root.filePath("opt/zolen"));
    EXPECT_FALSE(portable.installed);
    for (const QString &folder : {portable.dataFolder, portable.sharedFolder, portable.helperFolder})
        EXPECT_EQ(folder, root.filePath("opt/zolen"));

    // Either file alone turns the installation back into a portable copy that keeps its data in
    // bin. Each mark is removed again so that the next one is tested by itself.
    for (const char *mark : {"usr/bin/portable", "usr/bin/Zolen_Tra.ini"}) {
        ASSERT_TRUE(touch(mark));
        const ProgramLayout marked = layoutOf(bin);
        EXPECT_FALSE(marked.installed) << mark;
        EXPECT_EQ(marked.dataFolder, bin) << mark;
        ASSERT_TRUE(QFile::remove(root.filePath(mark)));
    }
    qunsetenv("XDG_DATA_HOME");
}

TEST(PathHelpers, WithSlashNativePathAndFileStem)
{
    const struct {
        // A slash is added only where none closes the path, and the empty path becomes "/".
        const char *path, *expected;
    } slashes[] = {{"", "/"}, {"/a", "/a/"}, {"/a/", "/a/"}};
    for (const auto &c : slashes)
        EXPECT_EQ(withSlash(c.path), c.expected) << c.path;

    EXPECT_EQ(nativePath("\\CASIO\\export\\"), "/CASIO/export/");
    EXPECT_EQ(nativePath("/pos/export/"), "/pos/export/");

    // Only the last extension goes, so EJ2015.01.TXT keeps its .01, and dots in folder names do
    // not count. Both kinds of slash end the folder part. A name that starts with its only dot,
    // such as .hidden, is all extension and leaves an empty stem.
    const struct {
        const char *path, *expected;
    } stems[] = {{"C:\\a.b\\Z001.TXT", "Z001"}, {"Z001", "Z001"},           {"/x.y/EJ2015.01.TXT", "EJ2015.01"},
                 {"/x.y/noext", "noext"},       {"C:\\a.b\\.hidden", ""},  {"name.", "name"}};
    for (const auto &c : stems)
        EXPECT_EQ(fileStem(c.path), c.expected) << c.path;
}

} // namespace
