#include "CardFixtures.h"
#include "TestSupport.h"

#include "text/TextHelpers.h"
#include "import/StoreFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zolen;

using cardFixtures::filesBelow;
using testSupport::readFile;
using testSupport::writeFile;

namespace {

TEST(StoreFilesTest, FailedCopyLeavesTheTargetAsItWasAndNoTemporaryFile)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("store/Z001_15.CSV");
    writeFile(target, "old copy");
    for (const QString &source : {dir.filePath("card/missing.csv"), dir.filePath("store")}) {
        SCOPED_TRACE(source.toStdString());
        EXPECT_FALSE(copyFileReplacing(source, target));
        EXPECT_EQ(readFile(target), QByteArray("old copy"));
        EXPECT_EQ(filesBelow(dir.path()), QStringList{"store/Z001_15.CSV"});
    }
    writeFile(dir.filePath("card/z001_15.csv"), QByteArray("new\0bytes\r\n", 11));
    EXPECT_TRUE(copyFileReplacing(dir.filePath("card/z001_15.csv"), target));
    EXPECT_EQ(readFile(target), QByteArray("new\0bytes\r\n", 11));
}

TEST(StoreFilesTest, UnwritableTargetRaisesAndKeepsNothingHalfWritten)
{
    QTemporaryDir dir;
    EXPECT_THROW(writeLinesReplacing(dir.filePath("no/such/folder/J1.TXT"), {"a"}), Error);
    EXPECT_TRUE(filesBelow(dir.path()).isEmpty());
}

TEST(StoreFilesTest, TextLinesAreWindows1252WithCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("lines.txt");
    writeTextLinesReplacing(path, {QStringLiteral("café 5 €"), QString()});
    EXPECT_EQ(readFile(path), QByteArray("caf\xE9 5 \x80\r\n\r\n"));
    writeFile(path, "a\r\nb\nc\rd\r\n\r\ne");
    QStringList lines;
    ASSERT_TRUE(readTextLines(path, lines));
    EXPECT_EQ(lines, (QStringList{"a", "b", "c", "d", "", "e"}));
    EXPECT_FALSE(readTextLines(dir.filePath("missing.txt"), lines));
}

} // namespace
