/*
 * Moves the program options between an Options value and the settings file, driven by one table
 * that pairs each boolean member with its key and default. Loading and saving both walk that
 * table, so a flag added there is read and written without further code; the forced card folder is
 * text and is handled beside it.
 */
#include "Options.h"

#include "settings/IniFile.h"

#include <exception>
#include <functional>

namespace zolen {

namespace {

const QString forcedDirKey = QStringLiteral("FORCEDDIR");

} // namespace

const QList<OptionFlag> &optionFlags()
{
    static const QList<OptionFlag> flags = {
        {&Options::allLines, QStringLiteral("ALLLINES"), false},
        {&Options::showZeros, QStringLiteral("SHOWZERO"), false},
        {&Options::functions, QStringLiteral("use001"), true},
        {&Options::transactions, QStringLiteral("use002"), true},
        {&Options::pluItems, QStringLiteral("use004"), true},
        {&Options::departments, QStringLiteral("use005"), true},
        {&Options::groups, QStringLiteral("use006"), true},
        {&Options::hourly, QStringLiteral("use009"), true},
        {&Options::cashiers, QStringLiteral("use011"), true},
        {&Options::eanItems, QStringLiteral("use016"), true},
        {&Options::journals, QStringLiteral("use048"), true},
        {&Options::autoImport, QStringLiteral("autoImport"), true},
        {&Options::readAllFolders, QStringLiteral("AlwaysReadAllDirs"), true},
        {&Options::includeXReports, QStringLiteral("IncludeX"), false},
    };
    return flags;
}

Options loadOptions()
{
    Options options;
    // A missing key takes the table's default, which overrides the member initialiser in Options,
    // so a changed default has to be changed in both places.
    for (const OptionFlag &option : optionFlags())
        options.*option.flag = readSettingBool(option.key, option.defaultValue);
    options.forcedCardFolder = readSettingText(forcedDirKey, QString());
    return options;
}

void saveOptions(const Options &options)
{
    // A key that cannot be written does not keep the others from being written;
    // the first failure is raised at the end.
    std::exception_ptr firstFailure;
    auto write = [&](const std::function<void()> &action) {
        try {
            action();
        } catch (...) {
            // Later failures are dropped: if the second and fifth writes throw, the second's
            // exception is the one raised, after the folder has been tried too.
            if (!firstFailure)
                firstFailure = std::current_exception();
        }
    };
    for (const OptionFlag &option : optionFlags())
        write([&] { writeSettingBool(option.key, options.*option.flag); });
    write([&] { writeSettingText(forcedDirKey, options.forcedCardFolder); });
    if (firstFailure)
        std::rethrow_exception(firstFailure);
}

} // namespace zolen
