// search: the matching journal lines as DAY<TAB>FILE<TAB>LINE NUMBER<TAB>LINE, newest
// day first, the day bounds included, exit 0 also without a match, and the refusals.
#include "TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zolen;

using testSupport::runCli;
using testSupport::writeFile;

namespace {

// The journals hold the searched word in different letter cases, on different lines and days, so
// one search can check matching, line numbers and order together.
class CliSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        qputenv("LC_ALL", "fr_FR.UTF-8");
        writeFile(home.filePath("DataXZ/EJ010311.TXT"), "REG\r\n 1 PIZZA MARG  5.50\r\n");
        // The journal starts with a NUL, so the size is passed explicitly; sizeof minus 1 drops
        // just the terminator that the compiler adds.
        const char withNul[] = "\0Caf\xe9\r\n 2 pizza dbl 11.00\r\n";
        writeFile(home.filePath("DataXZ/EJ150311.TXT"), QByteArray(withNul, sizeof withNul - 1));
        writeFile(home.filePath("DataXZ/EJ310311.TXT"), "PIZZA\r\n");
        // Journals are searched in DataXZ itself, not in its month folders: this line matches
        // pizza but appears in no expected output.
        writeFile(home.filePath("DataXZ/2011/03/EJ200311.TXT"), "PIZZA in a month folder\r\n");
    }
    void TearDown() override { qputenv("LC_ALL", "C.UTF-8"); }
    // Puts the arguments after the command name, so options and search text can come in either
    // order.
    testSupport::ProcessResult search(const QStringList &arguments)
    {
        return runCli(QStringList{"--home", home.path(), "--model", "4", "search"} + arguments);
    }
    QTemporaryDir home;
};

TEST_F(CliSearchTest, PrintsOneLineAMatch)
{
    // Line numbers start at 1. Both bounds are inclusive: --to 2011-03-15 keeps the journal of the
    // 15th, while --to 2011-03-14 drops it. CAFÉ finds Café, so letter case is ignored for
    // accented letters too, and the leading NUL is not printed.
    const struct {
        QStringList arguments;
        const char *expected;
    } cases[] = {
        {{"Pizza"},
         "31-03-11 jeu.\tEJ310311.TXT\t1\tPIZZA\n"
         "15-03-11 mar.\tEJ150311.TXT\t2\t 2 pizza dbl 11.00\n"
         "01-03-11 mar.\tEJ010311.TXT\t2\t 1 PIZZA MARG  5.50\n"},
        {{"pizza", "--from", "2011-03-01", "--to", "2011-03-15"},
         "15-03-11 mar.\tEJ150311.TXT\t2\t 2 pizza dbl 11.00\n"
         "01-03-11 mar.\tEJ010311.TXT\t2\t 1 PIZZA MARG  5.50\n"},
        {{"--to", "2011-03-14", "pizza"}, "01-03-11 mar.\tEJ010311.TXT\t2\t 1 PIZZA MARG  5.50\n"},
        {{"CAFÉ", "--from", "2011-03-15"}, "15-03-11 mar.\tEJ150311.TXT\t1\tCafé\n"},
        {{"calzone"}, ""},
        {{"pizza", "--from", "2011-04-01"}, ""},
    };
    for (const auto &c : cases) {
        const auto result = search(c.arguments);
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(result.out, QString::fromUtf8(c.expected)) << c.arguments.join(' ').toStdString();
    }
}

TEST_F(CliSearchTest, RefusesBadArguments)
{
    // In order: no text, an empty text, an option without its value, a month and day without
    // leading zeros, a day that does not exist, a start after the end, and a second search word.
    const QStringList cases[] = {
        {},
        {""},
        {"pizza", "--from"},
        {"pizza", "--from", "2011-3-1"},
        {"pizza", "--to", "2011-02-30"},
        {"pizza", "--from", "2011-03-15", "--to", "2011-03-14"},
        {"pizza", "dbl"},
    };
    for (const auto &arguments : cases) {
        const auto result = search(arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(result.out.isEmpty());
        EXPECT_FALSE(result.err.isEmpty());
    }
}

} // namespace
