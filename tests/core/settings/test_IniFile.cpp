/*
 * Checks INI reading and writing against exact bytes: a test writes a file into a temporary
 * folder, calls a reader or writer on it, and compares the returned value or the whole file
 * afterwards. The fixture makes that folder the program folder, so the helpers that take no path
 * work on a zolen.ini there. Overrides set for the program's settings live in the process and not
 * in the file, so they are cleared around each test. The failure tests use a file-size limit, a
 * held lock and forked writers, then look at what is left on disk.
 */
#include "settings/IniFile.h"

#include "TestSupport.h"

#include "text/ProgramFolder.h"
#include "text/TextHelpers.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zolen;


using testSupport::readFile;
using testSupport::writeFile;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so no test runs on a folder that
        // could not be created.
        ASSERT_TRUE(home.isValid());
        setProgramFolder(home.path());
        clearProgramIniOverrides();
    }
    void TearDown() override { clearProgramIniOverrides(); }

    QString path(const QString &name) const { return home.filePath(name); }

    // gtest builds a new fixture for each test, so two tests using the same file name never meet,
    // and the folder is deleted with the fixture.
    QTemporaryDir home;
};

TEST_F(IniFileTest, ReadsValuesByThePlatformRules)
{
    const QString file = path("a.ini");
    // The bytes are Windows-1252, not UTF-8: \xe9 is é and \x80 is €. The literal is split after
    // \xa0 because the letters of "abc" are hex digits too and would be taken into the escape.
    writeFile(file, "top=outside\r\n"
                    "[Sec]\r\n"
                    "blanks =   abc  \r\n"
                    "dq=\"abc\"\r\n"
                    "sq=' abc '\r\n"
                    "mixed=\"abc'\r\n"
                    "lone=\"\r\n"
                    "eq=b=c\r\n"
                    "MixedCase=yes\r\n"
                    "ansi=\xe9t\xe9 \x80\r\n"
                    "empty=\r\n"
                    "tabs=\t abc\t\v\f\r\n"
                    "nbsp= \xa0" "abc\xa0 \r\n"
                    "[Other]\r\n"
                    "dq=other\r\n");
    // One matching pair of quotes is removed and what it encloses stays, so ' abc ' keeps its
    // blanks; an unmatched or lone quote is part of the value. The line is split at its first "=",
    // giving "b=c" for eq. An empty value is returned as empty, while a missing key, a missing
    // section or a key above the first heading gives the default.
    const struct {
        const char *section, *key, *expected;
    } cases[] = {
        {"Sec", "blanks", "abc"},         {"Sec", "dq", "abc"},
        {"Sec", "sq", " abc "},           {"Sec", "mixed", "\"abc'"},
        {"Sec", "lone", "\""},            {"Sec", "eq", "b=c"},
        {"sec", "MIXEDCASE", "yes"},      {"Sec", "ansi", "été €"},
        {"Sec", "empty", ""},             {"Other", "dq", "other"},
        {"Sec", "missing", "<default>"},  {"None", "dq", "<default>"},
        {"Sec", "top", "<default>"},
        {"Sec", "tabs", "abc"},           {"Sec", "nbsp", "\u00a0abc\u00a0"},  // as keys are trimmed
    };
    for (const auto &c : cases)
        EXPECT_EQ(readIniText(file, c.section, c.key, "<default>"), QString::fromUtf8(c.expected))
            << c.section << "/" << c.key;
    // A file that does not exist reads like a missing key: the default comes back and nothing is
    // thrown.
    EXPECT_EQ(readIniText(path("none.ini"), "Sec", "dq", "d"), "d");
}

TEST_F(IniFileTest, CutsLongValuesAt2047Characters)
{
    const QString file = path("long.ini");
    // The quotes go before the cut is made. Cutting first would leave an opening quote without its
    // partner, and the result would be that quote and 2046 x instead of 2047 x.
    writeFile(file, "[S]\nk=\"" + QByteArray(3000, 'x') + "\"\n");
    EXPECT_EQ(readIniText(file, "S", "k", ""), QString(2047, 'x'));
}

TEST_F(IniFileTest, ReadsIntegersAndBooleans)
{
    const QString file = path("n.ini");
    // The default -99 stands for "not an integer" and is no valid result in the table. Hexadecimal
    // text fills the 32 bits, so $FFFFFFFF is -1, while the decimal 2147483648 is out of range and
    // gives the default. The lowest int is written as a subtraction because 2147483648 itself does
    // not fit an int.
    const struct {
        const char *text;
        int expected;
    } ints[] = {{"12", 12},       {"$1F", 31},        {"0x1F", 31},         {"0X1f", 31},
                {"-5", -5},       {" 7 ", 7},         {"\"8\"", 8},         {"12a", -99},
                {"", -99},        {"$", -99},         {"1 2", -99},         {"2147483647", 2147483647},
                {"2147483648", -99}, {"-2147483648", -2147483647 - 1}, {"$FFFFFFFF", -1}, {"0x1G", -99}};
    for (const auto &c : ints) {
        // The section name is spelled out here but read through the constant, so a changed
        // constant, which would lose users' stored settings, fails the test.
        writeFile(file, QByteArray("[utiUSecInt]\r\nv=") + c.text + "\r\n");
        EXPECT_EQ(readIniInt(file, intSettingsSection, "v", -99), c.expected) << c.text;
    }
    // A number other than 0 is true. Text that is no integer, "yes" included, gives the default,
    // which is why "yes" appears with both defaults.
    const struct {
        const char *text;
        bool defaultValue, expected;
    } bools[] = {{"2", false, true}, {"1", false, true}, {"0", true, false},
                 {"yes", true, true}, {"yes", false, false}, {"", true, true}};
    for (const auto &c : bools) {
        writeFile(file, QByteArray("[utiUSecBool]\r\nv=") + c.text + "\r\n");
        EXPECT_EQ(readIniBool(file, boolSettingsSection, "v", c.defaultValue), c.expected) << c.text;
    }
}

TEST_F(IniFileTest, WritesChangeOnlyTheirLine)
{
    const QString file = path("w.ini");
    // Holds what a parse-and-rewrite would lose: a comment, blanks around "=", a line without "=",
    // an empty line between sections and a byte that is not valid UTF-8.
    const QByteArray before = "; kept as it is\r\n"
                              "[One]\r\n"
                              "CURCAI = 3\r\n"
                              "odd line\r\n"
                              "last=x\r\n"
                              "\r\n"
                              "[Two]\r\n"
                              "k=\xe9\r\n";
    writeFile(file, before);

    // Section and key are found whatever their case, and the line keeps its own spelling up to the
    // "=". Only what follows is replaced, so "CURCAI = 3" becomes "CURCAI =5".
    writeIniInt(file, "one", "curcai", 5);
    QByteArray expected = before;
    expected.replace("CURCAI = 3", "CURCAI =5");
    EXPECT_EQ(readFile(file), expected);
    EXPECT_EQ(readIniInt(file, "One", "CURCAI", 0), 5);

    // A new key goes after the last filled line of its section, ahead of the empty line that
    // separates it from [Two].
    writeIniText(file, "One", "added", "v");
    expected.replace("last=x\r\n", "last=x\r\nadded=v\r\n");
    EXPECT_EQ(readFile(file), expected);

    // A section that does not exist yet is added at the end of the file with its heading, and true
    // is stored as 1.
    writeIniBool(file, "Three", "b", true);
    expected += "[Three]\r\nb=1\r\n";
    EXPECT_EQ(readFile(file), expected);
}

TEST_F(IniFileTest, AppendsToFilesWithoutFinalLineBreak)
{
    const QString file = path("e.ini");
    writeFile(file, "[S]\nk=1");
    // The new line takes the file's own "\n", not "\r\n". The missing break is put before the new
    // key, and the file again ends without one.
    writeIniText(file, "S", "n", "2");
    EXPECT_EQ(readFile(file), QByteArray("[S]\nk=1\nn=2"));
    writeIniText(file, "T", "m", "\xc3\xa9t\xc3\xa9 \xe2\x82\xac"); // UTF-8 of "été €"
    EXPECT_EQ(readFile(file), QByteArray("[S]\nk=1\nn=2\n[T]\nm=\xe9t\xe9 \x80\n"));

    // A last line that ends in a lone CR, which ends no line (found by fuzzing: the new key
    // ran on into the value before it).
    writeFile(file, "[S]\r\nk=1\r");
    // The lone CR stays in the file and a full "\r\n", the break used by the first line, is added
    // after it. Reading k then gives "1" without the CR.
    writeIniText(file, "S", "n", "2");
    EXPECT_EQ(readFile(file), QByteArray("[S]\r\nk=1\r\r\nn=2"));
    EXPECT_EQ(readIniText(file, "S", "k", "<none>"), "1");
    EXPECT_EQ(readIniText(file, "S", "n", "<none>"), "2");
}

TEST_F(IniFileTest, CreatesAMissingFileButNoFolder)
{
    const QString file = path("new.ini");
    // With no existing line to copy the break from, "\r\n" is used.
    writeIniText(file, "S", "k", "v");
    EXPECT_EQ(readFile(file), QByteArray("[S]\r\nk=v\r\n"));

    // The folder is not created on the way; the caller gets an Error whose message names the path.
    const QString inMissingFolder = path("no/such/folder.ini");
    try {
        writeIniText(inMissingFolder, "S", "k", "v");
        FAIL() << "no error";
    } catch (const Error &error) {
        EXPECT_TRUE(testSupport::isCannotWriteMessage(error.message(), inMissingFolder))
            << error.message().toStdString();
    }
}

TEST_F(IniFileTest, RefusesLineBreaksAndKeepsTheFile)
{
    const QString file = path("r.ini");
    const QByteArray before = "[S]\r\nk=old\r\n";
    writeFile(file, before);
    // A break inside a value would start a new line that later reads as a key or a heading of its
    // own. A lone CR and a break at the very end are refused as well, and so is a break in the key
    // below.
    for (const QString &value : {QString("a\nb"), QString("a\r\n"), QString("\r")})
        EXPECT_THROW(writeIniText(file, "S", "k", value), Error);
    EXPECT_THROW(writeIniText(file, "S", "k\nx", "v"), Error);
    EXPECT_EQ(readFile(file), before);
}

// A file-size limit binds even a privileged user: the new file cannot be
// written in full, and the old one must survive untouched.
TEST_F(IniFileTest, FailedWriteLeavesTheOldFileIntact)
{
    const QString file = path("big.ini");
    const QByteArray before = "[S]\r\nk=old\r\n";
    writeFile(file, before);

    // Stays false both when nothing is thrown and when the message is the wrong one, so the single
    // check below covers the two cases.
    bool raised = false;
    {
        // 4096 bytes is less than the 8000 characters of the value, so the write must fail
        // partway. The inner block ends the limit before the results are examined.
        const testSupport::ScopedFileSizeLimit limit(4096);
        try {
            writeIniText(file, "S", "k", QString(8000, 'v'));
        } catch (const Error &error) {
            raised = testSupport::isCannotWriteMessage(error.message(), file);
        }
    }

    EXPECT_TRUE(raised);
    EXPECT_EQ(readFile(file), before);
    // The listing shows neither a partial copy nor a lock file beside the old file.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList{"big.ini"});
}

TEST_F(IniFileTest, ListsSectionKeysInFileOrder)
{
    const QString file = path("k.ini");
    // A line without "=" and one with nothing before it list no key. Names keep their spelling and
    // file order, so zeta stays ahead of Alpha.
    writeFile(file, "[A]\r\nzeta=1\r\nAlpha=2\r\nno key here\r\n=nameless\r\nmid=3\r\n[B]\r\nb=1\r\n[Empty]\r\n");
    // The old entry shows that the call replaces the list instead of adding to it; an empty
    // section, a missing section and a missing file must clear it too.
    QStringList keys{"stale"};
    readIniSectionKeys(file, "a", keys);
    EXPECT_EQ(keys, (QStringList{"zeta", "Alpha", "mid"}));
    for (const char *section : {"Empty", "Missing"}) {
        keys = QStringList{"stale"};
        readIniSectionKeys(file, section, keys);
        EXPECT_TRUE(keys.isEmpty()) << section;
    }
    keys = QStringList{"stale"};
    readIniSectionKeys(path("missing.ini"), "A", keys);
    EXPECT_TRUE(keys.isEmpty());
}

TEST_F(IniFileTest, ListsOnlyWhatFitsIn32768Bytes)
{
    // 4000 names of 9 characters need 4000 * 10 bytes.
    const QString file = path("many.ini");
    // Counting from 100000000 keeps the names at nine characters, and makes the last one listed,
    // number 3276, equal to 100003275.
    QByteArray text = "[S]\n";
    for (int i = 0; i < 4000; ++i)
        text += QByteArray::number(100000000 + i) + "=1\n";
    writeFile(file, text);
    QStringList keys;
    readIniSectionKeys(file, "S", keys);
    EXPECT_EQ(keys.size(), 3276); // 3276 * 10 bytes and the closing byte fit, one more does not
    EXPECT_EQ(keys.front(), "100000000");
    EXPECT_EQ(keys.back(), "100003275");
}

TEST_F(IniFileTest, ListsTheLastKeyWhenTheNamesFillTheListExactly)
{
    // 3276 names of 9 characters take 32760 bytes; the last name takes 7 or 8 more,
    // and the list's own closing byte must still fit after them.
    const struct {
        // A name costs its length plus one closing byte. "last00" brings the total to 32760 + 7 =
        // 32767, and the list's own byte makes 32768, which fits. "last000" would make 32769, so
        // that name is dropped.
        QByteArray lastName;
        bool listed;
    } cases[] = {{"last00", true}, {"last000", false}};
    for (const auto &c : cases) {
        const QString file = path("fill.ini");
        QByteArray text = "[S]\n";
        for (int i = 0; i < 3276; ++i)
            text += QByteArray::number(100000000 + i) + "=1\n";
        writeFile(file, text + c.lastName + "=1\n");
        QStringList keys;
        readIniSectionKeys(file, "S", keys);
        EXPECT_EQ(keys.size(), c.listed ? 3277 : 3276) << c.lastName.constData();
        EXPECT_EQ(keys.back(), c.listed ? QString(c.lastName) : QString("100003275"));
    }
}

// Two running copies of the program write different keys of one file at the same moment:
// every last write of every key is kept.
TEST_F(IniFileTest, ConcurrentWritersKeepEveryKey)
{
    const QString file = path("shared.ini");
    constexpr int writers = 3;
    constexpr int writes = 300;
    // Real processes are used because the writers stand for separate copies of the program.
    // Without a lock around the read and the write, one of them could put back an old text of the
    // file and undo another's key.
    std::vector<pid_t> children;
    for (int w = 0; w < writers; ++w) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int status = 0;
            try {
                // The values rise from 1 to 300, so a key that ends at less than 300 has lost its
                // last write.
                for (int i = 1; i <= writes; ++i)
                    writeIniInt(file, "S", QString("key%1").arg(w), i);
            } catch (...) {
                status = 1;
            }
            // Ends the child at once. Returning would run the fixture's teardown in the child and
            // delete the folder that the parent and the other children still use.
            _exit(status);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = -1;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A child killed by a signal fails here as well, not only one that caught an exception.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int w = 0; w < writers; ++w)
        EXPECT_EQ(readIniInt(file, "S", QString("key%1").arg(w), 0), writes) << w;
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList{"shared.ini"});
}

// The lock of another running copy that does not let go: the write fails clearly and the
// file stays as it was.
TEST_F(IniFileTest, WriteRefusedWhileAnotherCopyHoldsTheLock)
{
    const QString file = path("held.ini");
    writeFile(file, "[S]\r\nk=old\r\n");
    // The writer locks on this same name, the file's path plus ".lock", so the two must stay in
    // step. The lock is released when the object leaves the test.
    QLockFile held(file + ".lock");
    ASSERT_TRUE(held.tryLock(0));
    EXPECT_EQ(testSupport::errorMessageOf([&] { writeIniText(file, "S", "k", "new"); }),
              QString::fromUtf8("Impossible d'écrire le fichier ") + file + " (un autre programme le verrouille)");
    EXPECT_EQ(readFile(file), QByteArray("[S]\r\nk=old\r\n"));
}

TEST_F(IniFileTest, ProgramSettingsFileLiesBesideTheProgram)
{
    EXPECT_EQ(programIniFile(), home.filePath("zolen.ini"));
    // Only an .exe ending of the file name is replaced, in whatever case. The folder tools.exe
    // keeps its name.
    const struct {
        const char *program, *expected;
    } names[] = {{"/opt/tools.exe/zolen", "/opt/tools.exe/zolen.ini"},
                 {"C:/tools.exe/Zolen.EXE", "C:/tools.exe/Zolen.ini"},
                 {"/opt/zolen", "/opt/zolen.ini"}};
    for (const auto &c : names)
        EXPECT_EQ(iniFileOfProgram(c.program), c.expected) << c.program;
}

TEST_F(IniFileTest, TypedSectionsOfTheProgramSettingsFile)
{
    // Reading a setting gives the default and must not create the file.
    EXPECT_EQ(readSettingInt("CURCAI", 0), 0);
    EXPECT_FALSE(QFile::exists(programIniFile()));

    writeSettingInt("CURCAI", -4);
    writeSettingBool("SHOWZERO", true);
    // The text is stored with its outer blanks, but reading trims them, so such blanks do not
    // survive a round trip.
    writeSettingText("FORCEDDIR", "  \\CASIO\\export\\ ");
    EXPECT_EQ(readFile(programIniFile()), QByteArray("[utiUSecInt]\r\nCURCAI=-4\r\n"
                                                         "[utiUSecBool]\r\nSHOWZERO=1\r\n"
                                                         "[utiUSecStr]\r\nFORCEDDIR=  \\CASIO\\export\\ \r\n"));
    EXPECT_EQ(readSettingInt("curcai", 0), -4);
    EXPECT_TRUE(readSettingBool("showzero", false));
    EXPECT_EQ(readSettingText("FORCEDDIR", ""), "\\CASIO\\export\\");
    // Each type has its own section.
    EXPECT_EQ(readSettingText("CURCAI", "none"), "none");
    EXPECT_EQ(readProgramIniInt(intSettingsSection, "CURCAI", 0), -4);
}

TEST_F(IniFileTest, OverridesChangeReadsButNeverTheFile)
{
    writeSettingBool("SHOWZERO", false);
    const QByteArray before = readFile(programIniFile());
    // An override is found whatever the case of its key and read by the same rules as file text: "
    // 1 " is trimmed to 1 and "$6" is hexadecimal. It takes no section, and serves the boolean and
    // the integer reader alike.
    setProgramIniOverride("showzero", " 1 ");
    setProgramIniOverride("CURCAI", "$6");
    EXPECT_TRUE(readSettingBool("SHOWZERO", false));
    EXPECT_EQ(readSettingInt("CURCAI", 0), 6);
    EXPECT_EQ(readFile(programIniFile()), before);
    // Other files are not concerned.
    EXPECT_FALSE(readIniBool(programIniFile(), boolSettingsSection, "SHOWZERO", true));
    // After clearing, the stored 0 counts again. The default is true, so a false result can only
    // come from the file.
    clearProgramIniOverrides();
    EXPECT_FALSE(readSettingBool("SHOWZERO", true));
}

TEST_F(IniFileTest, WindowPlacementRoundTrip)
{
    // An empty argument means the Ini folder below the program folder, which this call also
    // creates. A given folder, as in the last check, is used directly.
    const QString file = propertiesStoreFile(QString());
    EXPECT_EQ(file, home.filePath("Ini/zolProperties.ini"));
    EXPECT_TRUE(QDir(home.filePath("Ini")).exists());

    // Filled beforehand to show that a failed load leaves the caller's values alone.
    WindowPlacement placement{1, 2, 3, 4};
    EXPECT_FALSE(loadWindowPlacement(file, "FzolMain", placement));
    EXPECT_EQ(placement.width, 3);

    // A section with Left but without the other three values counts as no placement at all.
    writeFile(file, "[Junk]\r\nx=1\r\n[FzolMain]\r\nLeft=9\r\n");
    EXPECT_FALSE(loadWindowPlacement(file, "FzolMain", placement));

    // Saving writes the file anew, so [Junk] disappears, unlike with writeIniText, which keeps the
    // other sections.
    saveWindowPlacement(file, "FzolMain", {-10, 20, 800, 600});
    EXPECT_EQ(readFile(file), QByteArray("[FzolMain]\r\nLeft=-10\r\nTop=20\r\nWidth=800\r\nHeight=600\r\n"));
    ASSERT_TRUE(loadWindowPlacement(file, "FzolMain", placement));
    EXPECT_EQ(placement.left, -10);
    EXPECT_EQ(placement.top, 20);
    EXPECT_EQ(placement.width, 800);
    EXPECT_EQ(placement.height, 600);
    EXPECT_EQ(propertiesStoreFile(home.filePath("x")), home.filePath("x/zolProperties.ini"));
}

} // namespace
