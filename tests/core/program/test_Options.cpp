/*
 * Checks that the options and the current model start from their defaults, survive a save and a
 * load through the program's INI file, and can be overridden without touching that file. The table
 * from optionFlags() ties each INI key to a member of Options and its default, which lets the
 * tests walk over the flags. A save that fails must report the file by name and leave the old
 * contents whole.
 */
#include "program/Options.h"

#include "TestSupport.h"

#include "program/RegisterModels.h"
#include "settings/IniFile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace zolen;
using testSupport::FreshProgramState;

namespace {

TEST_F(FreshProgramState, FirstStartGivesTheDefaults)
{
    EXPECT_EQ(loadCurrentModel(), 0);
    const Options options = loadOptions();
    EXPECT_EQ(options, Options());
    for (const bool *flag : {&options.functions, &options.transactions, &options.pluItems, &options.departments, &options.groups, &options.hourly, &options.cashiers,
                       &options.eanItems, &options.journals, &options.autoImport, &options.readAllFolders})
        EXPECT_TRUE(*flag);
    for (const bool *flag : {&options.allLines, &options.showZeros, &options.includeXReports})
        EXPECT_FALSE(*flag);
    EXPECT_EQ(options.forcedCardFolder, "");
    // The eleven flags that start on and the three that start off make up the 14, so a new flag
    // has to be added to one of the lists above.
    EXPECT_EQ(optionFlags().size(), 14);
}

TEST_F(FreshProgramState, FlagsSurviveSaveAndLoad)
{
    Options options = loadOptions();
    options.readAllFolders = false;
    options.includeXReports = true;
    options.forcedCardFolder = "\\CASIO\\export\\";
    saveOptions(options);
    // All flags are written, those at their default too, in a fixed order.
    EXPECT_EQ(testSupport::readFile(programIniFile()),
              QByteArray("[utiUSecBool]\r\nALLLINES=0\r\nSHOWZERO=0\r\nuse001=1\r\nuse002=1\r\nuse004=1\r\n"
                         "use005=1\r\nuse006=1\r\nuse009=1\r\nuse011=1\r\nuse016=1\r\nuse048=1\r\n"
                         "autoImport=1\r\nAlwaysReadAllDirs=0\r\nIncludeX=1\r\n"
                         "[utiUSecStr]\r\nFORCEDDIR=\\CASIO\\export\\\r\n"));

    for (const OptionFlag &option : optionFlags())
        options.*option.flag = !(options.*option.flag);
    options.forcedCardFolder.clear();
    options = loadOptions();
    for (const OptionFlag &option : optionFlags()) {
        // These two were changed before saving, so they must come back as the opposite of their
        // default.
        const bool changed = option.key == "AlwaysReadAllDirs" || option.key == "IncludeX";
        EXPECT_EQ(options.*option.flag, changed ? !option.defaultValue : option.defaultValue) << option.key.toStdString();
    }
    EXPECT_EQ(options.forcedCardFolder, "\\CASIO\\export\\");
}

// At close the flags are written back; a settings file that cannot take them (a folder in its
// place, or a disk that fills up midway) is reported with its name, and the old file stays whole.
TEST_F(FreshProgramState, FlagsThatCannotBeWrittenAtCloseAreReportedAndTheOldFileStays)
{
    Options options = loadOptions();
    options.includeXReports = true;
    // More than 3000 bytes, so rewriting it must run into the limit of 2000 partway through.
    const QByteArray before = "; written by hand\r\n" + QByteArray(3000, ';') + "\r\n[utiUSecBool]\r\nIncludeX=0\r\n";
    for (const bool diskFull : {true, false}) {
        SCOPED_TRACE(diskFull ? "disk full" : "a folder in the file's place");
        // Clears either kind of leftover, a folder or a file, before the next case is set up.
        QDir(programIniFile()).removeRecursively();
        QFile::remove(programIniFile());
        if (diskFull)
            testSupport::writeFile(programIniFile(), before);
        else
            QDir().mkpath(programIniFile());
        QString message;
        {
            // The inner block ends the limit before the results are checked. The folder case gets
            // 1 << 30 bytes, far more than it writes.
            const testSupport::ScopedFileSizeLimit limit(diskFull ? 2000 : 1 << 30);
            message = testSupport::errorMessageOf([&] { saveOptions(options); });
        }
        EXPECT_TRUE(testSupport::isCannotWriteMessage(message, programIniFile())) << message.toStdString();
        if (diskFull) {
            EXPECT_EQ(testSupport::readFile(programIniFile()), before);
        }
        // No temporary file may stay behind, hidden ones included. The folder itself is not
        // listed, as QDir::Files takes files alone.
        EXPECT_EQ(QDir(home.path()).entryList(QDir::Files | QDir::Hidden),
                  diskFull ? QStringList{"zolen.ini"} : QStringList());
    }
}

TEST_F(FreshProgramState, CommandLineOverridesReachTheFlagsAndTheModel)
{
    setProgramIniOverride("SHOWZERO", "1");
    setProgramIniOverride("curcai", "6");
    EXPECT_TRUE(loadOptions().showZeros);
    EXPECT_EQ(loadCurrentModel(), 6);
    // Overrides are seen by the loading functions but never stored by them.
    EXPECT_FALSE(QFile::exists(programIniFile()));
}

} // namespace
