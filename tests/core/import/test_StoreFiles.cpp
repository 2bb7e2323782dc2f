/*
 * Checks that the functions writing into the store replace a target whole or leave it as it was,
 * with no temporary file beside it. Failures are provoked with unreadable sources, a missing
 * folder, a file-size limit and a plain file in place of a folder. The last test fixes the
 * encoding and line ends of text files.
 */
#include "import/StoreFiles.h"

#include "CardFixtures.h"
#include "TestSupport.h"

#include "import/DoneMonths.h"
#include "text/TextHelpers.h"

#include <QTemporaryDir>

#include <functional>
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
    // The second source is a folder, which exists because the target was written into it. A source
    // that cannot be read gives false, not an exception.
    for (const QString &source : {dir.filePath("card/missing.csv"), dir.filePath("store")}) {
        SCOPED_TRACE(source.toStdString());
        EXPECT_FALSE(copyFileReplacing(source, target));
        EXPECT_EQ(readFile(target), QByteArray("old copy"));
        EXPECT_EQ(filesBelow(dir.path()), QStringList{"store/Z001_15.CSV"});
    }
    // The length 11 is passed because the zero byte would otherwise end the text after the first
    // three letters.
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

// Each kind of store write when the disk fills up midway through it (a file-size limit, which
// binds even a privileged user) or when its folder cannot be written: a clear error, the old
// file whole, and no temporary file left beside it.
TEST(StoreFilesTest, EveryStoreWriteFailsWholeOnAFullDiskOrAnUnwritableFolder)
{
    // With the limit of 1000 bytes, these 5000 fail partway through the write and not at its
    // start.
    const QByteArray big(5000, 'x');
    const struct {
        const char *name;
        // The result of copyFileReplacing can be dropped here: when the target fails and not the
        // source, the error comes as an exception.
        std::function<void(const QString &target, const QString &card)> write;
    } writes[] = {
        {"card file copy", [](const QString &target, const QString &card) { copyFileReplacing(card, target); }},
        {"journal lines", [&](const QString &target, const QString &) { writeLinesReplacing(target, {big}); }},
        {"converted report",
         [&](const QString &target, const QString &) { writeTextLinesReplacing(target, {QString::fromLatin1(big)}); }},
        {"finished months", [&](const QString &target, const QString &) { saveDoneMonths(target, {QString::fromLatin1(big)}); }},
    };
    for (const auto &write : writes) {
        for (const bool diskFull : {true, false}) {
            SCOPED_TRACE(std::string(write.name) + (diskFull ? ", disk full" : ", unwritable folder"));
            QTemporaryDir dir;
            const QString card = dir.filePath("card/Z001_15.CSV");
            writeFile(card, big);
            const QString folder = dir.filePath("store");
            writeFile(folder + "/Z001_15.CSV", "old copy");
            // Unwritable: a plain file stands where the target's folder should be.
            writeFile(folder + "/sub", "");
            const QString target = diskFull ? folder + "/Z001_15.CSV" : folder + "/sub/Z001_15.CSV";
            QString message;
            {
                // The limit ends with this block, so it does not bind the checks that follow. The
                // larger value is far above 5000 bytes and has no effect on the other case.
                const testSupport::ScopedFileSizeLimit limit(diskFull ? 1000 : 1 << 30);
                message = testSupport::errorMessageOf([&] { write.write(target, card); });
            }
            EXPECT_TRUE(testSupport::isCannotWriteMessage(message, target)) << message.toStdString();
            EXPECT_EQ(readFile(folder + "/Z001_15.CSV"), QByteArray("old copy"));
            EXPECT_EQ(filesBelow(folder), (QStringList{"Z001_15.CSV", "sub"}));
        }
    }
}

TEST(StoreFilesTest, TextLinesAreWindows1252WithCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("lines.txt");
    // In Windows-1252 é is the single byte E9 and € is 80; the empty string becomes a bare CR LF.
    writeTextLinesReplacing(path, {QStringLiteral("café 5 €"), QString()});
    EXPECT_EQ(readFile(path), QByteArray("caf\xE9 5 \x80\r\n\r\n"));
    // CR LF, LF and CR each end one line, CR LF twice gives an empty line, and the last line
    // counts without an ending: six lines in all.
    writeFile(path, "a\r\nb\nc\rd\r\n\r\ne");
    QStringList lines;
    ASSERT_TRUE(readTextLines(path, lines));
    EXPECT_EQ(lines, (QStringList{"a", "b", "c", "d", "", "e"}));
    EXPECT_FALSE(readTextLines(dir.filePath("missing.txt"), lines));
}

} // namespace
