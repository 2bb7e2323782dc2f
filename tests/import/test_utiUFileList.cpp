/*
 * Builds a real folder tree in a temporary directory, runs TFileList searches over it and compares
 * the paths found. The fixture makes the tree anew for each test, and its helper joins the results
 * into one string of relative paths, so an expected value fixes the order of the list as well as
 * its content. A case table covers masks, letter case, recursion and attributes. Separate tests
 * cover a mask that holds the folder, repeated searches on one list, and large sizes.
 */
#include "import/utiUFileList.h"
#include "testSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testSupport::writeFile;

namespace {

class FileListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        // "2017" is a file named like the year folders, so only its attributes tell it apart.
        // ".hid/Z999.TXT" matches the recursive Z*.TXT search by name but must stay out, because
        // that search does not ask for faHidden.
        for (const char *file : {"z001_01.csv", "Z002_01.CSV", "Z010.TXT", "notes.txt", ".hidden.TXT",
                                 "2017", "A/Z100.TXT", "A/deep/Z101.TXT", "b/Z200.txt",
                                 ".hid/Z999.TXT", "casio/se3000/xz/Z300.CSV"})
            writeFile(root() + "/" + file, "abc");
        // The mask "2*." takes 2015, but not 2016.bak, which has an extension, nor 1999, which
        // starts with another digit.
        for (const char *folder : {"2015", "2016.bak", "1999"})
            ASSERT_TRUE(QDir(root()).mkpath(folder));
    }

    QString root() const { return temp.path(); }

    // Full paths of the list, relative to the fixture root, with "/", joined by spaces.
    std::string found(const TFileList &list) const
    {
        QStringList result;
        for (int i = 0; i < list.Count(); ++i)
            result << QDir::fromNativeSeparators(list.Strings(i)).mid(root().size() + 1);
        return result.join(' ').toStdString();
    }

    QTemporaryDir temp;
};

struct SearchCase {
    const char *folder; // under the root
    const char *mask;
    bool recurse;
    // faDirectory adds folders to the files found and does not replace them: "2*." with it gives
    // both 2015 and the file 2017.
    int attributes;
    const char *expected;
};

TEST_F(FileListTest, SearchesMatchMasksFoldersAndAttributes)
{
    const SearchCase cases[] = {
        {"", "Z001*.CSV", false, faArchive, "z001_01.csv"},
        {"", "z*.csv", false, faArchive, "z001_01.csv Z002_01.CSV"},
        {"", "Z?10.TXT", false, faArchive, "Z010.TXT"},
        // "name." wants names without extension; folders only with faDirectory
        {"", "2*.", false, faDirectory, "2015 2017"},
        {"", "2*.", false, faArchive, "2017"},
        {"", "2017.*", false, faArchive, "2017"},
        {"", "*.TXT", false, faArchive, "notes.txt Z010.TXT"},
        {"", "*.TXT", false, faArchive | faHidden, ".hidden.TXT notes.txt Z010.TXT"},
        // depth-first: a folder's own matches before its sub-folders'
        {"", "Z*.TXT", true, faArchive, "Z010.TXT A/Z100.TXT A/deep/Z101.TXT b/Z200.txt"},
        {"", "A\\Z*.TXT", true, faArchive, "A/Z100.TXT"},
        {"A\\", "Z*.TXT", false, faArchive, "A/Z100.TXT"},
        {"CASIO\\SE3000\\XZ\\", "*.*", false, faArchive, "casio/se3000/xz/Z300.CSV"},
        {"missing", "*.*", true, faArchive | faDirectory, ""},
    };
    for (const SearchCase &c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " | " + c.mask);
        TFileList list;
        list.AddFullFilesInPathMask(root() + "/" + c.folder, c.mask, c.recurse, c.attributes);
        EXPECT_EQ(found(list), c.expected);
        for (int i = 0; i < list.Count(); ++i) {
            EXPECT_TRUE(list.Info(i).Path.endsWith(QDir::separator()));
            EXPECT_EQ(list.Strings(i), list.Info(i).Path + list.Info(i).Name);
        }
    }
}

TEST_F(FileListTest, FolderMayBeEmptyWhenTheMaskHoldsIt)
{
    TFileList list;
    list.AddFullFilesInPathMask("", root() + "/b/*.TXT", true, faArchive);
    EXPECT_EQ(found(list), "b/Z200.txt");
    EXPECT_EQ(QDir::fromNativeSeparators(list.Info(0).Path), root() + "/b/");
}

TEST_F(FileListTest, SearchesAppendUntilCleared)
{
    TFileList list;
    list.AddFullFilesInPathMask(root(), "Z010.TXT", false, faArchive);
    // The same file asked for in other letters is listed a second time, under its name on disk:
    // searches do not drop duplicates.
    list.AddFullFilesInPathMask(root(), "z010.txt", false, faArchive);
    EXPECT_EQ(found(list), "Z010.TXT Z010.TXT");
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

// A size cut to 32 bits would make these two files look the same.
TEST_F(FileListTest, SizesKeepAllSixtyFourBits)
{
    // 4294967296 + 10: the low 32 bits alone are 10, the size of Z1.CSV.
    const qint64 big = (qint64(1) << 32) + 10;
    writeFile(root() + "/s/Z1.CSV", "0123456789");
    QFile sparse(root() + "/s/Z2.CSV");
    ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
    ASSERT_TRUE(sparse.resize(big));
    sparse.close();

    TFileList list;
    list.AddFullFilesInPathMask(root() + "/s", "Z*.CSV", false, faArchive);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.SizeofFile(0), 10);
    EXPECT_EQ(list.SizeofFile(1), big);
}

} // namespace
