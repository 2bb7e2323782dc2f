/*
 * Runs the copy, write and read helpers on real files in a temporary folder and compares the bytes
 * that end up on disk. The tests for failures also list the files left below that folder, which
 * shows that no temporary file stays behind.
 */
#include "cardFixtures.h"
#include "testSupport.h"

#include "common/utiUStrings.h"
#include "import/zolUstoreFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using cardFixtures::FilesBelow;
using testSupport::readFile;
using testSupport::writeFile;

namespace {

TEST(StoreFiles, FailedCopyLeavesTheTargetAsItWasAndNoTemporaryFile)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("store/Z001_15.CSV");
    writeFile(target, "old copy");
    // Two sources that cannot be copied: a path that does not exist, and a path that is a folder.
    for (const QString &source : {dir.filePath("card/missing.csv"), dir.filePath("store")}) {
        SCOPED_TRACE(source.toStdString());
        EXPECT_FALSE(CopyFileReplacing(source, target));
        EXPECT_EQ(readFile(target), QByteArray("old copy"));
        EXPECT_EQ(FilesBelow(dir.path()), QStringList{"store/Z001_15.CSV"});
    }
    // The length 11 is given because the text holds a NUL; without it the array would end after
    // "new".
    writeFile(dir.filePath("card/z001_15.csv"), QByteArray("new\0bytes\r\n", 11));
    EXPECT_TRUE(CopyFileReplacing(dir.filePath("card/z001_15.csv"), target));
    EXPECT_EQ(readFile(target), QByteArray("new\0bytes\r\n", 11));
}

TEST(StoreFiles, UnwritableTargetRaisesAndKeepsNothingHalfWritten)
{
    QTemporaryDir dir;
    EXPECT_THROW(WriteLinesReplacing(dir.filePath("no/such/folder/J1.TXT"), {"a"}), EZolError);
    EXPECT_TRUE(FilesBelow(dir.path()).isEmpty());
}

TEST(StoreFiles, TextLinesAreWindows1252WithCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("lines.txt");
    WriteTextLinesReplacing(path, {QStringLiteral("café 5 €"), QString()});
    // é and € become the single bytes E9 and 80, and the empty last string still gets a line end.
    EXPECT_EQ(readFile(path), QByteArray("caf\xE9 5 \x80\r\n\r\n"));
    // CrLf, a lone Lf and a lone Cr each end one line, so d followed by two CrLf gives one empty
    // line. The last line needs no line end.
    writeFile(path, "a\r\nb\nc\rd\r\n\r\ne");
    QStringList lines;
    ASSERT_TRUE(ReadTextLines(path, lines));
    EXPECT_EQ(lines, (QStringList{"a", "b", "c", "d", "", "e"}));
    EXPECT_FALSE(ReadTextLines(dir.filePath("missing.txt"), lines));
}

} // namespace
