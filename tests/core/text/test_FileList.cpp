/*
 * Runs file searches over a small real folder tree and compares the hits as one string of relative
 * paths, so their order is tested along with their choice. A search takes a folder, a mask, a
 * recursion switch and attribute flags, and appends what it finds to the list, which keeps growing
 * until it is cleared. Further tests cover 64-bit sizes and the way links, pipes and broken links
 * are classed. The tests expect case to be ignored in masks, folders and ordering.
 */
#include "text/FileList.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace zolen;

using testSupport::writeFile;

namespace {

class FileListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        // The names are chosen for the masks below: 2017 is a file and 2015 a folder, both without
        // extension, while the folder 2016.bak has one and must not match "2*.". The content is
        // three bytes long, the size that the link test expects.
        for (const char *file : {"z001_01.csv", "Z002_01.CSV", "Z010.TXT", "notes.txt", ".hidden.TXT",
                                 "2017", "A/Z100.TXT", "A/deep/Z101.TXT", "b/Z200.txt",
                                 ".hid/Z999.TXT", "casio/se3000/xz/Z300.CSV"})
            writeFile(root() + "/" + file, "abc");
        for (const char *folder : {"2015", "2016.bak", "1999"})
            ASSERT_TRUE(QDir(root()).mkpath(folder));
    }

    QString root() const { return temp.path(); }

    // Full paths of the list, relative to the fixture root, with "/", joined by spaces.
    std::string found(const FileList &list) const
    {
        QStringList result;
        // Cuts off the root and one slash. A doubled slash in a result would therefore show up as
        // a leading "/".
        for (int i = 0; i < list.count(); ++i)
            result << QDir::fromNativeSeparators(list.pathAt(i)).mid(root().size() + 1);
        return result.join(' ').toStdString();
    }

    QTemporaryDir temp;
};

// One search and its result, the paths in list order joined by blanks; an empty string means no
// match.
struct SearchCase {
    const char *folder; // under the root
    const char *mask;
    bool recurse;
    // Flags joined with "|". withFolders alone still lists plain files: "2*." then finds the
    // folder 2015 and the file 2017.
    int attributes;
    const char *expected;
};

TEST_F(FileListTest, SearchesMatchMasksFoldersAndAttributes)
{
    // Backslashes separate folders, and a folder given in another case is found and reported as it
    // is spelled on disk. "2017.*" also matches the name without extension. A recursive search
    // without withHidden does not enter .hid. With the folder inside the mask, A/deep is not
    // searched even though recursion is on.
    const SearchCase cases[] = {
        {"", "Z001*.CSV", false, plainFiles, "z001_01.csv"},
        {"", "z*.csv", false, plainFiles, "z001_01.csv Z002_01.CSV"},
        {"", "Z?10.TXT", false, plainFiles, "Z010.TXT"},
        // "name." wants names without extension; folders only with withFolders
        {"", "2*.", false, withFolders, "2015 2017"},
        {"", "2*.", false, plainFiles, "2017"},
        {"", "2017.*", false, plainFiles, "2017"},
        {"", "*.TXT", false, plainFiles, "notes.txt Z010.TXT"},
        {"", "*.TXT", false, plainFiles | withHidden, ".hidden.TXT notes.txt Z010.TXT"},
        // depth-first: a folder's own matches before its sub-folders'
        {"", "Z*.TXT", true, plainFiles, "Z010.TXT A/Z100.TXT A/deep/Z101.TXT b/Z200.txt"},
        {"", "A\\Z*.TXT", true, plainFiles, "A/Z100.TXT"},
        {"A\\", "Z*.TXT", false, plainFiles, "A/Z100.TXT"},
        {"CASIO\\SE3000\\XZ\\", "*.*", false, plainFiles, "casio/se3000/xz/Z300.CSV"},
        {"missing", "*.*", true, plainFiles | withFolders, ""},
    };
    for (const SearchCase &c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " | " + c.mask);
        FileList list;
        list.addMatching(root() + "/" + c.folder, c.mask, c.recurse, c.attributes);
        EXPECT_EQ(found(list), c.expected);
        for (int i = 0; i < list.count(); ++i) {
            // The folder part keeps its closing separator, so path and name can be joined without
            // adding one.
            EXPECT_TRUE(list.entryAt(i).path.endsWith(QDir::separator()));
            EXPECT_EQ(list.pathAt(i), list.entryAt(i).path + list.entryAt(i).name);
        }
    }
}

TEST_F(FileListTest, FolderMayBeEmptyWhenTheMaskHoldsIt)
{
    FileList list;
    // With no folder argument, the folder part of the mask says where to search, and the entries
    // carry its full path.
    list.addMatching("", root() + "/b/*.TXT", true, plainFiles);
    EXPECT_EQ(found(list), "b/Z200.txt");
    EXPECT_EQ(QDir::fromNativeSeparators(list.entryAt(0).path), root() + "/b/");
}

TEST_F(FileListTest, SearchesAppendUntilCleared)
{
    FileList list;
    list.addMatching(root(), "Z010.TXT", false, plainFiles);
    // The same file is listed a second time: searches do not look for duplicates.
    list.addMatching(root(), "z010.txt", false, plainFiles);
    EXPECT_EQ(found(list), "Z010.TXT Z010.TXT");
    list.clear();
    EXPECT_EQ(list.count(), 0);
}

// A size cut to 32 bits would make these two files look the same.
TEST_F(FileListTest, SizesKeepAllSixtyFourBits)
{
    // 2^32 + 10 cut to its low 32 bits is 10, exactly the size of Z1.CSV.
    const qint64 big = (qint64(1) << 32) + 10;
    writeFile(root() + "/s/Z1.CSV", "0123456789");
    QFile sparse(root() + "/s/Z2.CSV");
    ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
    // Growing an empty file this way writes no data, so the 4 GB take no real room where the file
    // system supports sparse files.
    ASSERT_TRUE(sparse.resize(big));
    sparse.close();

    FileList list;
    list.addMatching(root() + "/s", "Z*.CSV", false, plainFiles);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.sizeAt(0), 10);
    EXPECT_EQ(list.sizeAt(1), big);
}

// Links are followed; a broken link and a pipe are system entries, as the
// directory listing of the platform counts them, whether sizes are wanted or not.
TEST_F(FileListTest, LinksAndSpecialEntriesCountAsTheListingSaysThem)
{
    ASSERT_TRUE(QFile::link(root() + "/Z010.TXT", root() + "/link.TXT"));
    ASSERT_TRUE(QFile::link(root() + "/nothing", root() + "/gone.TXT"));
    // A link to a folder counts as a folder, so linked.TXT appears only in the search with
    // withFolders.
    ASSERT_TRUE(QFile::link(root() + "/A", root() + "/linked.TXT"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(root() + "/pipe.TXT").constData(), 0600), 0);
    const SearchCase cases[] = {
        {"", "*.TXT", false, plainFiles, "link.TXT notes.txt Z010.TXT"},
        {"", "*.TXT", false, plainFiles | withFolders, "link.TXT linked.TXT notes.txt Z010.TXT"},
        {"", "*.TXT", false, plainFiles | withSystem, "gone.TXT link.TXT notes.txt pipe.TXT Z010.TXT"},
    };
    for (const SearchCase &c : cases) {
        // The list must be the same in both modes; leaving sizes out may change only the sizes,
        // which are then 0.
        for (const FileSizes sizes : {FileSizes::Wanted, FileSizes::NotWanted}) {
            SCOPED_TRACE(std::string(c.mask) + " " + std::to_string(c.attributes) + " "
                         + (sizes == FileSizes::Wanted ? "with sizes" : "without sizes"));
            FileList list;
            list.addMatching(root(), c.mask, c.recurse, c.attributes, sizes);
            EXPECT_EQ(found(list), c.expected);
            // The size of link.TXT is that of its target, 3 bytes, not of the link. Folders,
            // broken links and pipes have size 0.
            for (int i = 0; i < list.count(); ++i)
                EXPECT_EQ(list.sizeAt(i), sizes == FileSizes::Wanted
                                  && (list.entryAt(i).name == "link.TXT" || list.entryAt(i).name == "notes.txt"
                                      || list.entryAt(i).name == "Z010.TXT")
                              ? 3
                              : 0)
                    << list.entryAt(i).name.toStdString();
        }
    }
}

} // namespace
