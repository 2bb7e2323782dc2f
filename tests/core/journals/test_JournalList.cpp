// The journals of the store root: names read by register family, invalid days
// left out, newest first, the list texts by model.
#include "journals/JournalList.h"

#include "TestSupport.h"

#include "text/TextHelpers.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zolen;

using zolen::JournalList;
using testSupport::writeFile;

namespace {

// Fills a temporary folder with journals by name and lists them for a model. The content is the
// same short line for them all, because these tests turn on names and dates.
class JournalListTest : public ::testing::Test {
protected:
    void put(const QString &name) { writeFile(dir.filePath(name), "x\r\n"); }
    // Gives "name=date" in list order. A new JournalList is used per call, so nothing from one
    // model's scan reaches the next.
    QStringList listed(int model)
    {
        JournalList list;
        list.scan(dir.path(), model);
        QStringList names;
        for (int i = 0; i < list.count(); ++i)
            names << list.entry(i).name + "=" + dateToShortText(list.entry(i).date);
        return names;
    }
    QTemporaryDir dir;
};

TEST(JournalNameTest, DatesByFamily)
{
    // Models 5 and 7 read J and ddmmyyyy, the other models here EJ and ddmmyy, with prefix and
    // extension in either letter case. A null QDate is the expected answer for a name without a
    // valid day, and two null dates compare equal.
    const struct {
        const char *name;
        int model;
        QDate date;
    } cases[] = {
        {"EJ150311.TXT", 1, QDate(2011, 3, 15)},
        {"EJ1503111.TXT", 2, QDate(2011, 3, 15)}, // a tail character after the date
        {"ej150311.txt", 6, QDate(2011, 3, 15)},
        {"EJ010199.TXT", 4, QDate(2099, 1, 1)},   // 2000 + year, never 1999
        {"J15032011.TXT", 5, QDate(2011, 3, 15)},
        {"J15032011A.TXT", 7, QDate(2011, 3, 15)},
        {"EJ310211.TXT", 1, QDate()},             // 31 February
        {"EJ1A0311.TXT", 3, QDate()},
        {"EJ15031.TXT", 1, QDate()},              // year cut short
        {"EJ+50311.TXT", 1, QDate()},             // a sign is no digit
        {"J1503201.TXT", 5, QDate()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(JournalList::dateOfName(c.name, c.model), c.date) << c.name;
}

TEST_F(JournalListTest, ListsTheFamilysFilesNewestFirstWithoutSubFolders)
{
    put("EJ010311.TXT");
    put("EJ030311.TXT");
    put("ej020311.txt");
    put("EJ310211.TXT");
    put("EJ1A0311.TXT");
    put("J15032011.TXT");
    // Dated 4 March, this one would head the list if the scan went down into sub-folders.
    put("2011/03/EJ040311.TXT");
    EXPECT_EQ(listed(1), QStringList({"EJ030311.TXT=03-03-11", "ej020311.txt=02-03-11", "EJ010311.TXT=01-03-11"}));
    // The same folder seen by the other family: the EJ files drop out, just as the J file did for
    // model 1.
    EXPECT_EQ(listed(7), QStringList({"J15032011.TXT=15-03-11"}));
}

TEST_F(JournalListTest, SameDayFilesBothListed)
{
    put("EJ150311.TXT");
    put("EJ1503111.TXT");
    put("EJ140311.TXT");
    const QStringList names = listed(2);
    // The two files of 15 March may stand in either order here; the next test fixes the order
    // within a day.
    ASSERT_EQ(names.size(), 3);
    EXPECT_TRUE(names.at(0).endsWith("=15-03-11"));
    EXPECT_TRUE(names.at(1).endsWith("=15-03-11"));
    EXPECT_EQ(names.at(2), "EJ140311.TXT=14-03-11");
}

TEST_F(JournalListTest, SameDayFilesInTheOrderTheExchangeLeaves)
{
    for (const char *name : {"EJ010311.TXT", "EJ0103111.TXT", "EJ0103112.TXT", "EJ020311.TXT", "EJ0203111.TXT",
                             "EJ030311.TXT", "EJ0303111.TXT", "EJ0303112.TXT"})
        put(name);
    QStringList names;
    // Cuts the "=date" part off again, leaving the file name.
    for (const QString &item : listed(2))
        names << item.section('=', 0, 0);
    // Not the order of the names within a day: the exchange moves some of them.
    EXPECT_EQ(names, QStringList({"EJ030311.TXT", "EJ0303111.TXT", "EJ0303112.TXT", "EJ0203111.TXT", "EJ020311.TXT",
                                  "EJ0103112.TXT", "EJ010311.TXT", "EJ0103111.TXT"}));
}

TEST_F(JournalListTest, MissingFolderGivesEmptyListAndLookupIgnoresCase)
{
    JournalList list;
    list.scan(dir.filePath("none"), 1);
    EXPECT_EQ(list.count(), 0);
    put("EJ150311.TXT");
    // The same object is scanned again, so a scan that found nothing must leave the list fit for
    // the next one.
    list.scan(dir.path(), 1);
    EXPECT_EQ(list.indexOfName("ej150311.txt"), 0);
    EXPECT_EQ(list.indexOfName("EJ150312.TXT"), -1);
    EXPECT_EQ(list.entry(0).path, QDir(dir.path()).filePath("EJ150311.TXT"));
}

TEST_F(JournalListTest, ExactNameWinsOverALetterCaseMatch)
{
    // Two names that differ in letter case alone need a file system that tells them apart; the
    // count of 2 below depends on it.
    put("EJ150311.TXT");
    put("ej150311.txt");
    JournalList list;
    list.scan(dir.path(), 1);
    ASSERT_EQ(list.count(), 2);
    // Both names are looked up because a lookup that ignores case and stops at the first hit would
    // get one of them right by chance.
    for (const QString name : {"EJ150311.TXT", "ej150311.txt"}) {
        const int index = list.indexOfName(name);
        ASSERT_GE(index, 0) << name.toStdString();
        EXPECT_EQ(list.entry(index).name, name);
    }
    const int index = list.indexOfName("Ej150311.Txt"); // no exact one: either
    ASSERT_GE(index, 0);
    EXPECT_EQ(list.entry(index).name.toUpper(), "EJ150311.TXT");
}

TEST(JournalItemTextTest, FormByModel)
{
    // The short day name comes from the locale: "mar." is mardi, the Tuesday that 15 March 2011
    // was.
    testSupport::ScopedLocale french("fr_BE");
    const double day = dateToDayNumber(QDate(2011, 3, 15));
    // Models 2 and 6 show a time after the day, 00:00 for a whole day number; models 4 and 7 stop
    // at the day name.
    EXPECT_EQ(JournalList::itemText(day, 2), "15-03-11 mar. 00:00");
    EXPECT_EQ(JournalList::itemText(day, 6), "15-03-11 mar. 00:00");
    EXPECT_EQ(JournalList::itemText(day, 4), "15-03-11 mar.");
    EXPECT_EQ(JournalList::itemText(day, 7), "15-03-11 mar.");
    // A day number far outside the range of dates gives a question mark instead of a date.
    EXPECT_EQ(JournalList::itemText(-1e9, 4), "?");
}

} // namespace
