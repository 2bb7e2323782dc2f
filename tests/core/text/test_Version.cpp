/*
 * Checks how version texts are normalised to four numbers and shortened to the last two. An empty
 * file name asks for the running program's version, which must agree with ZOLEN_VERSION passed
 * through fileVersionOfText; another file yields no version.
 */
#include "text/Version.h"

#include "TestSupport.h"

#include "text/TextHelpers.h"
#include "text/VersionConfig.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zolen;

TEST(Version, ProgramGivesTheBuildVersionAndItsLastTwoNumbers)
{
    const QString full = fileVersion(QString());
    EXPECT_EQ(full, fileVersionOfText(QStringLiteral(ZOLEN_VERSION)));
    EXPECT_EQ(countFields(full, QStringLiteral(".")), 4);
    EXPECT_EQ(safeFileVersion(QString()), full);
    EXPECT_EQ(shortVersion(QString()),
              fieldOfText(3, full, QStringLiteral(".")) + "." + fieldOfText(4, full, QStringLiteral(".")));
}

TEST(Version, AnotherFileHasNoVersion)
{
    QTemporaryDir folder;
    const QString other = folder.filePath(QStringLiteral("other.exe"));
    testSupport::writeFile(other, "MZ");
    // A file without version data and a file that does not exist give the same answer: empty
    // texts, and a lone dot for the short form, with no error raised.
    for (const QString &file : {other, folder.filePath(QStringLiteral("missing.exe"))}) {
        EXPECT_EQ(fileVersion(file), QString());
        EXPECT_EQ(safeFileVersion(file), QString());
        EXPECT_EQ(shortVersion(file), QStringLiteral("."));
    }
}

TEST(Version, ProjectVersionTextsBecomeFourNumbers)
{
    struct Case { const char *project, *full, *shortForm; };
    // Missing numbers at the end are filled with 0 and leading zeros are dropped. Each number may
    // go up to 65535; 65536, a fifth number or an empty one raises an Error.
    const Case cases[] = {
        {"0.0.2.0", "0.0.2.0", "2.0"},
        {"1.12.3.45", "1.12.3.45", "3.45"},
        {"2.0.10.7", "2.0.10.7", "10.7"},
        {"1.2.3", "1.2.3.0", "3.0"},
        {"01.002.03.0040", "1.2.3.40", "3.40"},
        {"65535.0.0.65535", "65535.0.0.65535", "0.65535"},
    };
    for (const Case &c : cases) {
        const QString full = fileVersionOfText(QString::fromLatin1(c.project));
        EXPECT_EQ(full, QString::fromLatin1(c.full)) << c.project;
        EXPECT_EQ(shortVersionOf(full), QString::fromLatin1(c.shortForm)) << c.project;
    }
    for (const char *bad : {"", "1.2.3.4.5", "1.x.3.4", "1.2.3.65536", "1..3.4"})
        EXPECT_THROW(fileVersionOfText(QString::fromLatin1(bad)), Error) << bad;
}

TEST(Version, ShortFormOfAMissingOrUnreadableVersionIsALoneDot)
{
    EXPECT_EQ(shortVersionOf(QString()), QStringLiteral("."));
    // "?" is a single field, so fields 3 and 4 are empty and just the dot between them remains.
    EXPECT_EQ(shortVersionOf(QStringLiteral("?")), QStringLiteral("."));
}
