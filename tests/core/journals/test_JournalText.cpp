// One journal as text: NUL bytes dropped, every other byte one Windows-1252
// character, the lines of the file, a cut after the shown size.
#include "journals/JournalText.h"

#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zolen;

using testSupport::writeFile;

namespace {

TEST(JournalTextTest, DropsNulBytesAndDecodesEachByte)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("EJ150311.TXT");
    // The 24 is the full count of bytes, given because of the NULs inside. The line holding
    // nothing but a NUL stays as an empty line.
    writeFile(path, QByteArray("T\0O\0TAL \x80 5\r\n\0\r\nCaf\xe9\nend", 24));
    // Starting with some text shows that a successful read replaces it and does not append.
    QString text = "before";
    ASSERT_TRUE(readJournalText(path, text));
    EXPECT_EQ(text, QString::fromUtf8("TOTAL € 5\n\nCafé\nend"));
}

TEST(JournalTextTest, UnreadableFileLeavesTheTextAlone)
{
    QTemporaryDir dir;
    QString text = "before";
    EXPECT_FALSE(readJournalText(dir.filePath("none.TXT"), text));
    EXPECT_EQ(text, "before");
}

TEST(JournalTextTest, LargeJournalCutWithALastLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("EJ150311.TXT");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray line(99, 'a');
    // A line is 100 bytes with its LF, so this writes ten lines more than fit whole under the cap.
    const qint64 lines = zolen::maxShownJournalBytes / 100 + 10;
    for (qint64 i = 0; i < lines; ++i)
        file.write(line + "\n");
    file.close();
    QString text;
    ASSERT_TRUE(readJournalText(path, text));
    const QStringList shown = text.split('\n');
    EXPECT_EQ(shown.size(), zolen::maxShownJournalBytes / 100 + 2); // whole lines, a part line, the note
    EXPECT_TRUE(shown.last().contains("16")) << shown.last().toStdString();
    // Counted from the end: the note is last, the part line before it, and the third is the last
    // whole line.
    EXPECT_EQ(shown.at(shown.size() - 3), QString(line));
}

TEST(JournalTextTest, NulBytesDroppedBeforeTheCut)
{
    const qint64 cap = maxShownJournalBytes;
    const QByteArray nuls(17 * 1024 * 1024, '\0');
    // What counts against the cap is the bytes kept, not the file's size: 17 MiB of NUL bytes and
    // 9 bytes of text are read whole. One kept byte past the cap is enough for Cut, and the cap's
    // worth before it is still returned.
    const struct {
        const char *what;
        QByteArray bytes;
        JournalRead read;
        QByteArray kept; // what the bytes start with
    } cases[] = {
        {"exactly the cap", QByteArray(cap, 'a'), JournalRead::Whole, QByteArray(cap, 'a')},
        {"one byte past the cap", QByteArray(cap, 'a') + "b", JournalRead::Cut, QByteArray(cap, 'a')},
        {"17 MiB of NUL bytes, then text", nuls + "TOTAL 5\r\n", JournalRead::Whole, "TOTAL 5\r\n"},
        {"the cap once the NUL bytes are gone", "x" + nuls + QByteArray(cap - 1, 'a'), JournalRead::Whole,
         "x" + QByteArray(cap - 1, 'a')},
        {"past the cap once the NUL bytes are gone", "x" + nuls + QByteArray(cap, 'a'), JournalRead::Cut,
         "x" + QByteArray(cap - 1, 'a')},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("EJ150311.TXT");
    for (const auto &c : cases) {
        writeFile(path, c.bytes);
        // New for each case, so the capacity checked below comes from this read alone.
        QByteArray bytes;
        EXPECT_EQ(readJournalBytes(path, bytes), c.read) << c.what;
        // Compared inside EXPECT_TRUE so that a failure prints the size, where EXPECT_EQ would
        // print megabytes of content.
        EXPECT_TRUE(bytes == c.kept) << c.what << ": " << bytes.size() << " bytes";
        // The buffer may outgrow the cap by one read block at most, even for files more than 17
        // MiB longer than what is kept.
        EXPECT_LE(bytes.capacity(), cap + journalReadBlockBytes) << c.what;
        QString text;
        ASSERT_TRUE(readJournalText(path, text)) << c.what;
        // The closing note must appear exactly when the byte read reported a cut, so the two
        // functions have to agree on where the cap falls.
        EXPECT_EQ(text.endsWith(QStringLiteral(" Mo sont affichés)")), c.read == JournalRead::Cut) << c.what;
    }
}

TEST(JournalTextTest, BytesKeepTheirRoomForTheNextJournal)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("big.TXT"), QByteArray(100000, 'a'));
    // The 9 takes in the literal's own closing NUL, which is dropped like the one inside.
    writeFile(dir.filePath("small.TXT"), QByteArray("T\0OTAL\r\n", 9));
    QByteArray bytes;
    ASSERT_EQ(readJournalBytes(dir.filePath("big.TXT"), bytes), JournalRead::Whole);
    const char *room = bytes.constData();
    ASSERT_EQ(readJournalBytes(dir.filePath("small.TXT"), bytes), JournalRead::Whole);
    EXPECT_EQ(bytes, "TOTAL\r\n");
    // The same address after a far smaller journal shows that the buffer was reused and not
    // allocated anew, which a caller reading many journals into one array gains from.
    EXPECT_EQ(bytes.constData(), room);
    EXPECT_EQ(readJournalBytes(dir.filePath("none.TXT"), bytes), JournalRead::Failed);
    EXPECT_EQ(readJournalBytes(dir.path(), bytes), JournalRead::Failed); // a folder opens, but reads nothing
}

} // namespace
