#include "text/TextFiles.h"

#include "TestSupport.h"

#include "text/TextHelpers.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zolen;

TEST(TextFiles, Windows1252RoundTripAndUnmappableCharacters)
{
    const QByteArray bytes("D\xe9partements \x80 12,50");
    EXPECT_EQ(ansiToText(bytes), QString::fromUtf8("Départements € 12,50"));
    EXPECT_EQ(textToAnsi(QString::fromUtf8("Départements € 12,50")), bytes);
    // Outside the code page: one "?" per character, the rest kept.
    EXPECT_EQ(textToAnsi(QString::fromUtf8("a\u0141b")), QByteArray("a?b"));
}

// Whole files are decoded eight bytes at a time where they are ASCII: every byte value,
// at every place in a block, decodes as it does alone, into a text whose room is reused.
TEST(TextFiles, EveryByteDecodesAsItsCharacterWhereverItStands)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    QString reused(1000, QChar(u'x'));
    for (int offset = 0; offset < 9; ++offset) {
        const QByteArray bytes = QByteArray(offset, 'a') + all + QByteArray(offset, 'z');
        ansiToText(bytes, reused);
        ASSERT_EQ(reused.size(), bytes.size());
        for (qsizetype i = 0; i < bytes.size(); ++i)
            ASSERT_EQ(reused.at(i), ansiToText(bytes.mid(i, 1)).at(0)) << offset << " " << i;
    }
    EXPECT_EQ(ansiToText(QByteArray("\x80")), QString::fromUtf8("€"));
}

// Output made straight from the bytes: every byte value, at every place in a block of
// eight, comes out as the UTF-8 of its character, and nothing past its end is touched.
TEST(TextFiles, EveryByteGoesOutAsTheUtf8OfItsCharacter)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    for (int offset = 0; offset < 9; ++offset) {
        for (const QByteArray &bytes : {QByteArray(offset, 'a') + all + QByteArray(offset, 'z') + "\xe9t\xe9",
                                        QByteArray(offset, 'a')}) {
            const QByteArray expected = ansiToText(bytes).toUtf8();
            QByteArray room(3 * bytes.size() + 1, '#');
            const char *end = writeAnsiAsUtf8(bytes, room.data());
            EXPECT_EQ(QByteArrayView(room.constData(), end - room.constData()), expected) << offset;
            EXPECT_EQ(room.back(), '#') << offset;
        }
    }
}

TEST(TextFiles, AtomicSaveReplacesTheTargetWhole)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Zolen-D.txt");
    testSupport::writeFile(file, "old contents that are longer than the new ones");
    saveFileAtomically(file, "new");
    EXPECT_EQ(testSupport::readFile(file), QByteArray("new"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Zolen-D.txt"});
}

TEST(TextFiles, FailedSaveRaisesAndWritesNothing)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("missing/folder/out.txt");
    try {
        saveFileAtomically(file, "x");
        FAIL() << "no error raised";
    } catch (const Error &error) {
        EXPECT_TRUE(testSupport::isCannotWriteMessage(error.message(), file)) << error.message().toStdString();
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST(TextFiles, LinesEndAtCrLfLfOrALoneCr)
{
    const struct {
        const char *bytes;
        QStringList lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\n\r\nb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"", {}},
        {"D\xe9p\x80\r\n", {QString::fromUtf8("Dép€")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ansiToLines(QByteArray(c.bytes)), c.lines) << c.bytes;
}
