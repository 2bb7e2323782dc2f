/*
 * Checks the program-wide state: the current model, the option flags, the source and store
 * folders, the splitting of report lines and the log. The state lives in globals, so the fixture
 * gives each test a fresh program folder and deliberately wrong values, and the tests then load,
 * save or change the globals and look at the result. Settings go through the program's INI file in
 * that folder, or through the in-memory overrides that take its place on reading.
 */
#include "app/utiUglobal.h"
#include "app/zolUglobal.h"
#include "settings/utiUIniFiles.h"
#include "testSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test starts as a first start: an empty program folder and the state
// scrambled, so that only what the code under test sets can pass.
class GlobalState : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        SetProgramFolder(home.path());
        ClearProgramIniOverrides();
        CurrentModel = 99;
        for (const TOptionFlag &option : OptionFlags())
            *option.Flag = !option.Default;
        optForcedDir = "stale";
        JournalListUpToDate = true;
        SourcePrefix.clear();
        SourceReportFolder = "XZ";
    }
    void TearDown() override
    {
        ClearProgramIniOverrides();
        optForcedDir.clear();
        // The sink and the hook of the log test capture that test's local variables by reference,
        // so they must be gone before another test logs a line.
        SetLogSink(nullptr);
        SetBreatheHook(nullptr);
    }
    QTemporaryDir home;
};

TEST_F(GlobalState, FirstStartGivesTheDefaults)
{
    LoadCurrentModel();
    LoadOptions();
    EXPECT_EQ(CurrentModel, 0);
    for (bool *flag : {&optUse001, &optUse002, &optUse004, &optUse005, &optUse006, &optUse009, &optUse011,
                       &optUse016, &optUse048, &optAutoImport, &optAlwaysReadAllDirs})
        EXPECT_TRUE(*flag);
    for (bool *flag : {&optAllLines, &optShowZero, &optIncludeX})
        EXPECT_FALSE(*flag);
    EXPECT_EQ(optForcedDir, "");
    EXPECT_FALSE(JournalListUpToDate);
    // The eleven flags that start on and the three that start off make up this list, so a new
    // option has to be added to one of the loops above as well.
    EXPECT_EQ(OptionFlags().size(), 14);
}

TEST_F(GlobalState, FlagsSurviveSaveAndLoad)
{
    LoadOptions();
    optAlwaysReadAllDirs = false;
    optIncludeX = true;
    optForcedDir = "\\CASIO\\export\\";
    SaveOptions();
    // Compared byte for byte: this fixes the order of the keys, the spelling of their names, 0 and
    // 1 for the flags, the CRLF line ends and the backslashes of the forced folder, which are
    // stored as typed.
    EXPECT_EQ(testSupport::readFile(ProgramIniFileName()),
              QByteArray("[utiUSecBool]\r\nALLLINES=0\r\nSHOWZERO=0\r\nuse001=1\r\nuse002=1\r\nuse004=1\r\n"
                         "use005=1\r\nuse006=1\r\nuse009=1\r\nuse011=1\r\nuse016=1\r\nuse048=1\r\n"
                         "autoImport=1\r\nAlwaysReadAllDirs=0\r\nIncludeX=1\r\n"
                         "[utiUSecStr]\r\nFORCEDDIR=\\CASIO\\export\\\r\n"));

    // Turning every flag round and clearing the folder makes sure that the values checked below
    // come from the file and are not left over from before the save.
    for (const TOptionFlag &option : OptionFlags())
        *option.Flag = !*option.Flag;
    optForcedDir.clear();
    LoadOptions();
    for (const TOptionFlag &option : OptionFlags()) {
        // These two were changed before the save, so they must come back as the opposite of their
        // defaults; the other twelve come back as the defaults.
        const bool changed = option.Key == "AlwaysReadAllDirs" || option.Key == "IncludeX";
        EXPECT_EQ(*option.Flag, changed ? !option.Default : option.Default) << option.Key.toStdString();
    }
    EXPECT_EQ(optForcedDir, "\\CASIO\\export\\");
}

TEST_F(GlobalState, CommandLineOverridesReachTheFlagsAndTheModel)
{
    SetProgramIniOverride("SHOWZERO", "1");
    SetProgramIniOverride("curcai", "6");
    LoadOptions();
    LoadCurrentModel();
    EXPECT_TRUE(optShowZero);
    EXPECT_EQ(CurrentModel, 6);
    // The overrides are answered from memory, and loading writes nothing, so no settings file
    // appears.
    EXPECT_FALSE(QFile::exists(ProgramIniFileName()));
}

TEST_F(GlobalState, CurrentModelIsStored)
{
    CurrentModel = 3;
    SaveCurrentModel();
    // Without this reset the 3 could simply be the value still in memory.
    CurrentModel = 0;
    LoadCurrentModel();
    EXPECT_EQ(CurrentModel, 3);
}

TEST_F(GlobalState, ModelTable)
{
    ASSERT_EQ(ModelNames.size(), 7);
    EXPECT_EQ(ModelNames[3], "S3000/S400/C3500/C450-M/S");
    EXPECT_EQ(ModelNames[4], "VR1/2/70-00 (belge no FDM)");
    // Models are numbered from 1 while the list is indexed from 0, so model 7 is the last of the
    // seven names; 0 and 8 fall outside and give an empty name.
    EXPECT_EQ(ModelName(7), "VR Android");
    EXPECT_EQ(ModelName(0), "");
    EXPECT_EQ(ModelName(8), "");
    const struct {
        int model;
        const char *reports, *journals;
    } masks[] = {{1, "Z*.TXT", "EJ*.TXT"}, {3, "Z*.TXT", "EJ*.TXT"}, {4, "Z*.CSV", "EJ*.TXT"},
                 {5, "XZ*.CSV", "J*.TXT"}, {6, "Z*.CSV", "EJ*.TXT"}, {7, "XZ*.CSV", "J*.TXT"}};
    for (const auto &c : masks) {
        EXPECT_EQ(ModelReportMask(c.model), c.reports) << c.model;
        EXPECT_EQ(ModelJournalMask(c.model), c.journals) << c.model;
    }
}

TEST_F(GlobalState, SourceFolderOfEachModel)
{
    optForcedDir.clear();
    // The index is the model number. Model 0, the state of a first start, shares the folder of
    // models 1 and 2. The XZ set by the fixture is the report folder at the end of the CASIO
    // paths; models 5 and 7 have paths without it.
    const char *expected[] = {"/CASIO/QT6000/XZ/",  "/CASIO/QT6000/XZ/", "/CASIO/QT6000/XZ/",
                              "/CASIO/QT6600/XZ/",  "/CASIO/SE3000/XZ/", "/pos/export/",
                              "/CASIO/SES100/XZ/",  "/Android/data/vhecrstd.reg/files/pos/export/"};
    for (int model = 0; model <= 7; ++model) {
        CurrentModel = model;
        EXPECT_EQ(SourceFolder(), expected[model]) << model;
    }
}

TEST_F(GlobalState, ForcedFolderWinsForEveryModel)
{
    for (const char *forced : {"\\CASIO\\export\\", "/CASIO/export/"}) {
        optForcedDir = forced;
        // A prefix is set on purpose: the forced folder must come out without it, and with its
        // backslashes turned into slashes.
        SourcePrefix = "/opt/DemoZolen";
        for (int model = 0; model <= 7; ++model) {
            CurrentModel = model;
            EXPECT_EQ(SourceFolder(), "/CASIO/export/") << forced << " " << model;
        }
    }
}

TEST_F(GlobalState, DemonstrationPrefixAndReportFolder)
{
    optForcedDir.clear();
    CurrentModel = 4;
    SourcePrefix = "/opt/DemoZolen";
    SourceReportFolder = "XZ-NL";
    // The path is put together as prefix, model folder, report folder: only the last part changes
    // from XZ to XZ-NL.
    EXPECT_EQ(SourceFolder(), "/opt/DemoZolen/CASIO/SE3000/XZ-NL/");
}

TEST_F(GlobalState, StoreFolders)
{
    const QString root = home.path();
    EXPECT_EQ(DataFolder(), root + "/DataXZ/");
    EXPECT_EQ(XlsFolder(), root + "/DataXZ/xls/");
    EXPECT_EQ(MonthFolder("2015", "03"), root + "/DataXZ/2015/03/");
    EXPECT_EQ(DoneMonthsFile(), root + "/Zolen-D.txt");
    // Asking for the path is enough to create the folder; nothing else in this test makes it.
    EXPECT_TRUE(QDir(root + "/DataXZ/xls").exists());
    EXPECT_TRUE(QDir(root + "/DataXZ/2015/03").exists());
}

// Models 4 and 6 put quotes round their fields and are split at quote, comma, quote, so the lone
// quote in 5" TV stays inside its field. Models 0, 1 and 5 are split at plain commas, with blanks,
// tabs and a pair of quotes round a text removed. Fields count from 1; field 0 or one past the end
// gives an empty text.
TEST_F(GlobalState, CsvFieldOfBothFamilies)
{
    const struct {
        int model;
        const char *line;
        int field;
        const char *expected;
    } cases[] = {
        {4, "\"RAPPORT   \",\"FONC FIXES     \"", 1, "RAPPORT"},
        {4, "\"RAPPORT   \",\"FONC FIXES     \"", 2, "FONC FIXES"},
        {4, "\"A\",\"\",\"C\"", 1, "A"},
        {4, "\"A\",\"\",\"C\"", 2, ""},
        {4, "\"A\",\"\",\"C\"", 3, "C"},
        {4, "\"A\",\"\",\"C\"", 4, ""},
        {6, "\"A\",\"\",\"C\"", 3, "C"},
        {6, "\"\"", 1, "\""}, // one quote stays: nothing longer than 1 character is left to strip
        {4, "\"5\" TV\",\"B\"", 1, "5\" TV"}, // a quote inside a field does not split it
        {4, "\"5\" TV\",\"B\"", 2, "B"},
        {1, "12,\"AB\",3", 1, "12"},
        {1, "12,\"AB\",3", 2, "AB"},
        {1, "12,\"AB\",3", 3, "3"},
        {1, "12,\"AB\",3", 4, ""},
        {1, "12,\"\",3", 2, "\"\""},
        {1, "12,\" A \",3", 2, "A"},
        {5, "\t x ,y", 1, "x"},
        {0, "a,b", 0, ""},
    };
    for (const auto &c : cases) {
        CurrentModel = c.model;
        EXPECT_EQ(CsvField(c.line, c.field), c.expected) << c.model << " " << c.line << " #" << c.field;
        if (c.field >= 1) {  // the one-pass split agrees field by field
            // The views do not own their characters, so the converted line needs a name and must
            // live as long as they are read. Four views are enough because no case asks for a
            // field beyond 4.
            const QString line = QString::fromUtf8(c.line);
            QStringView views[4];
            CsvFieldViews(line, views, c.field);
            for (int n = 1; n <= c.field; ++n)
                EXPECT_EQ(views[n - 1].toString(), CsvField(line, n)) << c.line << " #" << n;
        }
    }
}

TEST_F(GlobalState, LogGoesToTheSinkAndLetsTheWindowBreathe)
{
    int breaths = 0;
    SetBreatheHook([&breaths] { ++breaths; });
    LogLine("lost"); // no sink yet: nothing written, no breath
    EXPECT_EQ(breaths, 0);

    QStringList lines;
    SetLogSink([&lines](const QString &line) { lines.append(line); });
    LogLine(" - un");
    LogFmt("%s fichiers sur %s, %d%%", {"3", "E:", 50});
    EXPECT_EQ(lines, (QStringList{" - un", "3 fichiers sur E:, 50%"}));
    // One breath for each of the two lines that reached the sink; the lost one added none.
    EXPECT_EQ(breaths, 2);
}

} // namespace
