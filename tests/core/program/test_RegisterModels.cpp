#include "text/ProgramFolder.h"
#include "program/RegisterModels.h"
#include "program/Options.h"
#include "program/StoreFolders.h"
#include "program/ActivityLog.h"
#include "settings/IniFile.h"
#include "TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zolen;

namespace {

// Each test starts as a first start: an empty program folder and the state
// scrambled, so that only what the code under test sets can pass.
class GlobalState : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        setProgramFolder(home.path());
        clearProgramIniOverrides();
        currentModel = 99;
        for (const OptionFlag &option : optionFlags())
            options.*option.flag = !option.defaultValue;
        options.forcedCardFolder = "stale";
        journalListUpToDate = true;
        cardFolderPrefix.clear();
        cardReportFolder = "XZ";
    }
    void TearDown() override
    {
        clearProgramIniOverrides();
        options.forcedCardFolder.clear();
        setLogSink(nullptr);
        setBreatheHook(nullptr);
    }
    QTemporaryDir home;
};

TEST_F(GlobalState, FirstStartGivesTheDefaults)
{
    loadCurrentModel();
    loadOptions();
    EXPECT_EQ(currentModel, 0);
    for (bool *flag : {&options.functions, &options.transactions, &options.pluItems, &options.departments, &options.groups, &options.hourly, &options.cashiers,
                       &options.eanItems, &options.journals, &options.autoImport, &options.readAllFolders})
        EXPECT_TRUE(*flag);
    for (bool *flag : {&options.allLines, &options.showZeros, &options.includeXReports})
        EXPECT_FALSE(*flag);
    EXPECT_EQ(options.forcedCardFolder, "");
    EXPECT_FALSE(journalListUpToDate);
    EXPECT_EQ(optionFlags().size(), 14);
}

TEST_F(GlobalState, FlagsSurviveSaveAndLoad)
{
    loadOptions();
    options.readAllFolders = false;
    options.includeXReports = true;
    options.forcedCardFolder = "\\CASIO\\export\\";
    saveOptions();
    EXPECT_EQ(testSupport::readFile(programIniFile()),
              QByteArray("[utiUSecBool]\r\nALLLINES=0\r\nSHOWZERO=0\r\nuse001=1\r\nuse002=1\r\nuse004=1\r\n"
                         "use005=1\r\nuse006=1\r\nuse009=1\r\nuse011=1\r\nuse016=1\r\nuse048=1\r\n"
                         "autoImport=1\r\nAlwaysReadAllDirs=0\r\nIncludeX=1\r\n"
                         "[utiUSecStr]\r\nFORCEDDIR=\\CASIO\\export\\\r\n"));

    for (const OptionFlag &option : optionFlags())
        options.*option.flag = !(options.*option.flag);
    options.forcedCardFolder.clear();
    loadOptions();
    for (const OptionFlag &option : optionFlags()) {
        const bool changed = option.key == "AlwaysReadAllDirs" || option.key == "IncludeX";
        EXPECT_EQ(options.*option.flag, changed ? !option.defaultValue : option.defaultValue) << option.key.toStdString();
    }
    EXPECT_EQ(options.forcedCardFolder, "\\CASIO\\export\\");
}

TEST_F(GlobalState, CommandLineOverridesReachTheFlagsAndTheModel)
{
    setProgramIniOverride("SHOWZERO", "1");
    setProgramIniOverride("curcai", "6");
    loadOptions();
    loadCurrentModel();
    EXPECT_TRUE(options.showZeros);
    EXPECT_EQ(currentModel, 6);
    EXPECT_FALSE(QFile::exists(programIniFile()));
}

TEST_F(GlobalState, CurrentModelIsStored)
{
    currentModel = 3;
    saveCurrentModel();
    currentModel = 0;
    loadCurrentModel();
    EXPECT_EQ(currentModel, 3);
}

TEST_F(GlobalState, ModelTable)
{
    ASSERT_EQ(modelNames.size(), 7);
    EXPECT_EQ(modelNames[3], "S3000/S400/C3500/C450-M/S");
    EXPECT_EQ(modelNames[4], "VR1/2/70-00 (belge no FDM)");
    EXPECT_EQ(modelName(7), "VR Android");
    EXPECT_EQ(modelName(0), "");
    EXPECT_EQ(modelName(8), "");
    const struct {
        int model;
        const char *reports, *journals;
    } masks[] = {{1, "Z*.TXT", "EJ*.TXT"}, {3, "Z*.TXT", "EJ*.TXT"}, {4, "Z*.CSV", "EJ*.TXT"},
                 {5, "XZ*.CSV", "J*.TXT"}, {6, "Z*.CSV", "EJ*.TXT"}, {7, "XZ*.CSV", "J*.TXT"}};
    for (const auto &c : masks) {
        EXPECT_EQ(reportMaskOf(c.model), c.reports) << c.model;
        EXPECT_EQ(journalMaskOf(c.model), c.journals) << c.model;
    }
}

TEST_F(GlobalState, SourceFolderOfEachModel)
{
    options.forcedCardFolder.clear();
    const char *expected[] = {"/CASIO/QT6000/XZ/",  "/CASIO/QT6000/XZ/", "/CASIO/QT6000/XZ/",
                              "/CASIO/QT6600/XZ/",  "/CASIO/SE3000/XZ/", "/pos/export/",
                              "/CASIO/SES100/XZ/",  "/Android/data/vhecrstd.reg/files/pos/export/"};
    for (int model = 0; model <= 7; ++model) {
        currentModel = model;
        EXPECT_EQ(cardFolderOfModel(), expected[model]) << model;
    }
}

TEST_F(GlobalState, ForcedFolderWinsForEveryModel)
{
    for (const char *forced : {"\\CASIO\\export\\", "/CASIO/export/"}) {
        options.forcedCardFolder = forced;
        cardFolderPrefix = "/opt/DemoZolen";
        for (int model = 0; model <= 7; ++model) {
            currentModel = model;
            EXPECT_EQ(cardFolderOfModel(), "/CASIO/export/") << forced << " " << model;
        }
    }
}

TEST_F(GlobalState, DemonstrationPrefixAndReportFolder)
{
    options.forcedCardFolder.clear();
    currentModel = 4;
    cardFolderPrefix = "/opt/DemoZolen";
    cardReportFolder = "XZ-NL";
    EXPECT_EQ(cardFolderOfModel(), "/opt/DemoZolen/CASIO/SE3000/XZ-NL/");
}

TEST_F(GlobalState, StoreFolders)
{
    const QString root = home.path();
    EXPECT_EQ(storeRootFolder(), root + "/DataXZ/");
    EXPECT_EQ(storeXlsFolder(), root + "/DataXZ/xls/");
    EXPECT_EQ(storeMonthFolder("2015", "03"), root + "/DataXZ/2015/03/");
    EXPECT_EQ(doneMonthsFile(), root + "/Zolen-D.txt");
    EXPECT_TRUE(QDir(root + "/DataXZ/xls").exists());
    EXPECT_TRUE(QDir(root + "/DataXZ/2015/03").exists());
}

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
        currentModel = c.model;
        EXPECT_EQ(csvField(c.line, c.field), c.expected) << c.model << " " << c.line << " #" << c.field;
        if (c.field >= 1) {  // the one-pass split agrees field by field
            const QString line = QString::fromUtf8(c.line);
            QStringView views[4];
            splitCsvFields(line, views, c.field);
            for (int n = 1; n <= c.field; ++n)
                EXPECT_EQ(views[n - 1].toString(), csvField(line, n)) << c.line << " #" << n;
        }
    }
}

TEST_F(GlobalState, LogGoesToTheSinkAndLetsTheWindowBreathe)
{
    int breaths = 0;
    setBreatheHook([&breaths] { ++breaths; });
    logLine("lost"); // no sink yet: nothing written, no breath
    EXPECT_EQ(breaths, 0);

    QStringList lines;
    setLogSink([&lines](const QString &line) { lines.append(line); });
    logLine(" - un");
    logFormatted("%s fichiers sur %s, %d%%", {"3", "E:", 50});
    EXPECT_EQ(lines, (QStringList{" - un", "3 fichiers sur E:, 50%"}));
    EXPECT_EQ(breaths, 2);
}

} // namespace
