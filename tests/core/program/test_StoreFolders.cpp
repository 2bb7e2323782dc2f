/*
 * Checks where report files are looked for on the card and where they are kept in the store. The
 * card folder comes from the run settings: the model gives the base path, a report folder name can
 * replace its last part and a prefix can go in front, while a forced folder overrides these. The
 * store paths hang off the fixture's home folder.
 */
#include "program/StoreFolders.h"

#include "TestSupport.h"

#include "program/RunSettings.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace zolen;
using testSupport::FreshProgramState;

namespace {

TEST_F(FreshProgramState, SourceFolderOfEachModel)
{
    RunSettings settings;
    // Indexed by model number, so the order matters; 0 to 2 share one folder.
    const char *expected[] = {"/CASIO/QT6000/XZ/",  "/CASIO/QT6000/XZ/", "/CASIO/QT6000/XZ/",
                              "/CASIO/QT6600/XZ/",  "/CASIO/SE3000/XZ/", "/pos/export/",
                              "/CASIO/SES100/XZ/",  "/Android/data/vhecrstd.reg/files/pos/export/"};
    for (int model = 0; model <= 7; ++model) {
        settings.model = model;
        EXPECT_EQ(cardFolderOfModel(settings), expected[model]) << model;
    }
}

TEST_F(FreshProgramState, ForcedFolderWinsForEveryModel)
{
    for (const char *forced : {"\\CASIO\\export\\", "/CASIO/export/"}) {
        RunSettings settings;
        settings.options.forcedCardFolder = forced;
        // Set on purpose: the expected path shows that a forced folder gets no prefix.
        settings.cardFolderPrefix = "/opt/DemoZolen";
        for (int model = 0; model <= 7; ++model) {
            settings.model = model;
            EXPECT_EQ(cardFolderOfModel(settings), "/CASIO/export/") << forced << " " << model;
        }
    }
}

TEST_F(FreshProgramState, DemonstrationPrefixAndReportFolder)
{
    RunSettings settings;
    settings.model = 4;
    settings.cardFolderPrefix = "/opt/DemoZolen";
    settings.cardReportFolder = "XZ-NL";
    EXPECT_EQ(cardFolderOfModel(settings), "/opt/DemoZolen/CASIO/SE3000/XZ-NL/");
}

TEST_F(FreshProgramState, StoreFolders)
{
    const QString root = home.path();
    EXPECT_EQ(storeRootFolder(), root + "/DataXZ/");
    EXPECT_EQ(storeXlsFolder(), root + "/DataXZ/xls/");
    EXPECT_EQ(storeMonthFolder("2015", "03"), root + "/DataXZ/2015/03/");
    EXPECT_EQ(doneMonthsFile(), root + "/Zolen-D.txt");
    // The test creates neither folder itself, yet both must exist once their paths have been asked
    // for.
    EXPECT_TRUE(QDir(root + "/DataXZ/xls").exists());
    EXPECT_TRUE(QDir(root + "/DataXZ/2015/03").exists());
}

} // namespace
