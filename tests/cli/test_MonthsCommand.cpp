/*
 * Runs the months command against a temporary home and checks its output, exit codes and effect on
 * the settings file. The fixture creates month folders under DataXZ, and the tests then start the
 * command line with that home. Month names follow LC_ALL, so the listing test sets it around each
 * run. The last tests cover the command line itself: usage errors give 2 with a single error line,
 * and help gives 0.
 */
#include "TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zolen;

using testSupport::runCli;

namespace {

// The regional settings that the command line will read, for one test.
class ScopedProcessLocale {
public:
    // The old value is saved in the initializer list, before the body overwrites it; the
    // destructor puts it back.
    explicit ScopedProcessLocale(const char *name) : previous(qgetenv("LC_ALL"))
    {
        qputenv("LC_ALL", name);
    }
    ~ScopedProcessLocale() { qputenv("LC_ALL", previous); }

private:
    QByteArray previous;
};

class MonthsCommandTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home.isValid()); }

    // Creates folders without any files, so the listing is tested on folder names alone.
    void makeMonths(std::initializer_list<const char *> folders)
    {
        for (const char *folder : folders)
            ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("DataXZ/") + folder));
    }

    QTemporaryDir home;
};

TEST_F(MonthsCommandTest, ListsTheStoreNewestFirst)
{
    // Given out of order on purpose. 2009/05 and 2015/13 must be missing from both listings; 13 is
    // not a month.
    makeMonths({"2015/03", "2015/12", "2016/01", "2009/05", "2015/13"});
    const struct {
        const char *locale;
        const char *expected;
    } cases[] = {
        {"fr_FR.UTF-8", "2016\\01\t2016 janvier\n2015\\12\t2015 décembre\n2015\\03\t2015 mars\n"},
        {"en_US.UTF-8", "2016\\01\t2016 January\n2015\\12\t2015 December\n2015\\03\t2015 March\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale);
        // Has to outlive the runCli call below, since its destructor restores the former locale.
        ScopedProcessLocale locale(c.locale);
        const auto result = runCli({"--home", home.path(), "months"});
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(result.out.toStdString(), c.expected);
        EXPECT_EQ(result.err.toStdString(), "");
    }
}

TEST_F(MonthsCommandTest, EmptyStoreListsNothing)
{
    const auto result = runCli({"--home", home.path(), "months"});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out.toStdString(), "");
}

TEST_F(MonthsCommandTest, OptionsNeverWriteTheSettingsFile)
{
    makeMonths({"2015/03"});
    // CURCAI is 4 here and 2 on the command line, so writing the option back would change the
    // bytes compared at the end.
    const QByteArray settings = "[utiUSecInt]\r\nCURCAI=4\r\n";
    testSupport::writeFile(home.path() + "/zolen.ini", settings);
    const auto result =
        runCli({"--home", home.path(), "--model", "7", "--set", "SHOWZERO=1", "--set", "CURCAI=2", "months"});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(testSupport::readFile(home.path() + "/zolen.ini"), settings);
}

TEST_F(MonthsCommandTest, UsageErrorsExitWithTwoAndOneLine)
{
    // Covers no command, an unknown command or option, a missing value, a home that does not
    // exist, model numbers that are refused, and settings without an equals sign or without a
    // name.
    const QStringList cases[] = {
        {},
        {"frobnicate"},
        {"--bogus", "months"},
        {"--home"},
        {"--home", home.path() + "/missing", "months"},
        {"--model", "8", "months"},
        {"--model", "x", "months"},
        {"--set", "NOEQUALS", "months"},
        {"--set", "=1", "months"},
        {"months", "extra"},
    };
    for (const QStringList &arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const auto result = runCli(arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out.toStdString(), "");
        EXPECT_TRUE(result.err.startsWith("zolen-cli: ")) << result.err.toStdString();
        EXPECT_EQ(result.err.count('\n'), 1) << result.err.toStdString();
    }
}

TEST_F(MonthsCommandTest, HelpListsTheCommands)
{
    // Help wins over the unknown command, which alone would exit with 2.
    const auto result = runCli({"--home", home.path(), "--help", "frobnicate"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.out.contains("\n  months ")) << result.out.toStdString();
}

} // namespace
