// One journal as text: NUL bytes dropped, every other byte one Windows-1252
// character, the lines of the file, a cut after the shown size.
#include "journals/JournalText.h"

#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zolen;

using zolen::readJournalText;
using testSupport::writeFile;

namespace {

TEST(JournalTextTest, DropsNulBytesAndDecodesEachByte)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("EJ150311.TXT");
    writeFile(path, QByteArray("T\0O\0TAL \x80 5\r\n\0\r\nCaf\xe9\nend", 24));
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
    const qint64 lines = zolen::maxShownJournalBytes / 100 + 10;
    for (qint64 i = 0; i < lines; ++i)
        file.write(line + "\n");
    file.close();
    QString text;
    ASSERT_TRUE(readJournalText(path, text));
    const QStringList shown = text.split('\n');
    EXPECT_EQ(shown.size(), zolen::maxShownJournalBytes / 100 + 2); // whole lines, a part line, the note
    EXPECT_TRUE(shown.last().contains("16")) << shown.last().toStdString();
    EXPECT_EQ(shown.at(shown.size() - 3), QString(line));
}

} // namespace
