// Demonstration mode: recognised by the program folder's name, it forces model
// 4 without writing it, reads its card below the program folder (found even on
// the system volume), keeps the chosen drive out of the settings and gives the
// notice its text.
#include "import/DemoMode.h"

#include "CardFixtures.h"

#include "demo/DemoDataGenerator.h"
#include "import/CardImport.h"
#include "import/Volumes.h"
#include "program/ActivityLog.h"
#include "program/Options.h"
#include "program/RegisterModels.h"
#include "program/StoreFolders.h"
#include "settings/IniFile.h"
#include "text/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zolen;

using cardFixtures::filesBelow;

namespace {

// The name counts wherever it stands in the path, even inside a longer folder name such as
// OldDemoZolen2, but letter case must match and a space breaks it.
TEST(DemoFolder, RecognisedByItsExactName)
{
    const struct {
        const char *folder;
        bool demo;
    } cases[] = {
        {"/opt/DemoZolen", true},       {"/home/anna/DemoZolen/bin", true},
        {"/srv/OldDemoZolen2", true},   {"/opt/demozolen", false},
        {"/opt/DEMOZOLEN", false},      {"/opt/Demo Zolen", false},
        {"/opt/Zolen", false},          {"D:\\Programs\\DemoZolen", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(zolen::isDemoFolder(c.folder), c.demo) << c.folder;
}

// A program folder below a temporary "volume", with the state of a first start.
class DemoModeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        QDir().mkpath(demoFolder);
        QDir().mkpath(normalFolder);
        setVolumeSource(&volumes);
    }
    // Volume source, program folder, demonstration mode and log sink outlive a test, so each is
    // put back. decideDemoMode() comes after the change of folder because the mode follows from
    // the folder.
    void TearDown() override
    {
        setVolumeSource(nullptr);
        setProgramFolder(normalFolder);
        zolen::decideDemoMode();
        setLogSink(nullptr);
    }
    // The order matters: the mode is decided from the new folder, then the stored options and
    // model are loaded, and the model is forced last, since loading it afterwards would overwrite
    // the 4.
    void start(const QString &folder, const QString &language = "FR")
    {
        setProgramFolder(folder);
        zolen::decideDemoMode();
        // As the window starts: the settings file, then the demonstration's changes.
        settings = RunSettings();
        settings.options = loadOptions();
        settings.model = loadCurrentModel();
        zolen::settleDemoCardFolder(language, settings);
        zolen::forceDemoModel(settings);
    }

    RunSettings settings;
    // Later members are initialised from earlier ones: root gives volume, and volume gives both
    // program folders and the second entry of volumes. Keep this order of declaration.
    QTemporaryDir root;
    QString volume = root.filePath("volume");
    QString demoFolder = volume + "/Programs/DemoZolen";
    QString normalFolder = volume + "/Programs/Zolen";
    FixedVolumes volumes{{{QDir::rootPath(), false}, {volume, true}}};
};

TEST_F(DemoModeTest, ModelFourWithoutTouchingTheStoredModel)
{
    start(demoFolder);
    EXPECT_TRUE(zolen::demoMode());
    EXPECT_EQ(settings.model, 4);
    EXPECT_FALSE(QFile::exists(programIniFile())); // no chooser answer stored

    // The stored model is overruled in memory only: the run uses 4 while CURCAI keeps its 6.
    writeSettingInt("CURCAI", 6);
    start(demoFolder);
    EXPECT_EQ(settings.model, 4);
    EXPECT_EQ(readSettingInt("CURCAI", 0), 6);

    // The normal folder has its own settings file; there the stored 6 is used, since nothing
    // forces the model.
    writeIniInt(normalFolder + "/zolen.ini", intSettingsSection, "CURCAI", 6);
    start(normalFolder);
    EXPECT_FALSE(zolen::demoMode());
    EXPECT_EQ(settings.model, 6);
}

TEST_F(DemoModeTest, CardFolderBelowTheProgramFolderOnItsVolume)
{
    // The expected path starts at the volume's root: the program folder without the volume's own
    // path, then CASIO/SE3000 and a folder ending in the language code.
    const struct {
        const char *language;
        const char *expected;
    } cases[] = {{"FR", "/Programs/DemoZolen/CASIO/SE3000/XZ-FR/"},
                 {"NL", "/Programs/DemoZolen/CASIO/SE3000/XZ-NL/"},
                 {"DE", "/Programs/DemoZolen/CASIO/SE3000/XZ-DE/"}};
    for (const auto &c : cases) {
        start(demoFolder, c.language);
        EXPECT_EQ(cardFolderOfModel(settings), QDir::toNativeSeparators(c.expected)) << c.language;
        EXPECT_EQ(zolen::demoCardVolume(), volume);
        EXPECT_EQ(findCardFolder(volume, settings), QString()); // no sample files yet
    }

    // Another letter case is a normal installation, with the normal card folder.
    const QString lower = volume + "/Programs/demozolen";
    QDir().mkpath(lower);
    start(lower);
    // Set by hand, as nothing forces the model here; both kinds of start are then compared for the
    // same model.
    settings.model = 4;
    EXPECT_EQ(cardFolderOfModel(settings), QDir::toNativeSeparators("/CASIO/SE3000/XZ/"));
    EXPECT_EQ(zolen::demoCardVolume(), QString());
}

TEST_F(DemoModeTest, OnlyTheSystemVolumeHoldsIt)
{
    const FixedVolumes systemOnly{{{QDir::rootPath(), false}}};
    setVolumeSource(&systemOnly);
    start(demoFolder);
    EXPECT_EQ(zolen::demoCardVolume(), QDir::rootPath());
    // The volume is now the system root, so the whole program path stays in the card folder, not
    // just the part from /Programs on.
    EXPECT_EQ(cardFolderOfModel(settings), QDir::toNativeSeparators(demoFolder + "/CASIO/SE3000/XZ-FR/"));
}

TEST_F(DemoModeTest, ForcedCardFolderStillWins)
{
    // The folder is set before writing so that the entry goes where start() will read it.
    setProgramFolder(demoFolder);
    writeSettingText("FORCEDDIR", "\\CASIO\\export\\");
    start(demoFolder, "NL");
    EXPECT_EQ(cardFolderOfModel(settings), QDir::toNativeSeparators("/CASIO/export/"));
}

TEST_F(DemoModeTest, DriveStoredOnlyOutsideDemonstration)
{
    start(demoFolder);
    EXPECT_FALSE(zolen::storesChosenDrive());
    start(normalFolder);
    EXPECT_TRUE(zolen::storesChosenDrive());
}

TEST_F(DemoModeTest, NoticeText)
{
    start(demoFolder);
    // The space before the line break belongs to the text.
    EXPECT_EQ(zolen::demoNoticeText(), "Version de démonstration. \nLe contenu des rubriques dépend de votre caisse.");
}

// The search never looks at the system volume, except for a demonstration's
// own card: with the program there, it is found, imported and built.
TEST_F(DemoModeTest, SearchFindsTheSampleCardOnTheSystemVolume)
{
    QStringList log;
    setLogSink([&](const QString &line) { log << line; });
    const FixedVolumes systemOnly{{{QDir::rootPath(), false}}};
    setVolumeSource(&systemOnly);
    for (const QString &folder : {normalFolder, demoFolder}) {
        // Both program folders get the same sample card, so the mode alone makes the difference.
        // 29 February 2024 gives names with _29 below 2024/02 and the journal EJ290224, day first.
        zolen::DemoDataGenerator(folder, "FR").generateDay(QDate(2024, 2, 29));
        start(folder);
        settings.model = 4;
        CardImport page;
        int imports = 0;
        page.onDetectRequest = [&] { page.detectCard(settings); };
        // The request is only counted; the copy is started by importFiles() further down.
        page.onImportRequest = [&] { ++imports; };
        page.prepare(QString(), settings.options);
        page.detectCard(settings);
        if (folder == normalFolder) {
            EXPECT_EQ(page.drive, QString());
            EXPECT_EQ(page.cardState, CardState::NotFound);
            continue;
        }
        EXPECT_EQ(page.drive, QDir::rootPath());
        EXPECT_EQ(page.cardState, CardState::Found);
        EXPECT_EQ(imports, 1);
        EXPECT_TRUE(page.importFiles(settings)) << log.join('\n').toStdString();
        EXPECT_EQ(filesBelow(demoFolder + "/DataXZ"),
                  (QStringList{"2024/02/Z001_29.CSV", "2024/02/Z004_29.CSV", "2024/02/Z005_29.CSV", "EJ290224.TXT"}));
    }
}

} // namespace
