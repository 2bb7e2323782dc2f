/*
 * Checks the stored register model, the model names, the file masks for reports and journals, and
 * the reading of single fields from a CSV line. The field cases run from a table in which the
 * model number picks the line format: quoted fields for 4 and 6, plain commas for 1 and 5. Cases
 * with field 1 or more also go through the one-pass split, so that the two readers are held to the
 * same answers.
 */
#include "program/RegisterModels.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace zolen;
using testSupport::FreshProgramState;

namespace {

TEST_F(FreshProgramState, CurrentModelIsStored)
{
    saveCurrentModel(3);
    EXPECT_EQ(loadCurrentModel(), 3);
}

TEST_F(FreshProgramState, ModelTable)
{
    ASSERT_EQ(modelNames.size(), 7);
    EXPECT_EQ(modelNames[3], "S3000/S400/C3500/C450-M/S");
    EXPECT_EQ(modelNames[4], "VR1/2/70-00 (belge no FDM)");
    EXPECT_EQ(modelName(7), "VR Android");
    // Model numbers run from 1 to 7 here; 0 and 8 lie just outside and give an empty name instead
    // of failing.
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

TEST_F(FreshProgramState, CsvFieldOfBothFamilies)
{
    // Fields count from 1, and field 0 or one past the last gives an empty text. In the comma
    // formats "AB" loses its quotes, but an empty pair stays as two quote characters.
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
        EXPECT_EQ(csvField(c.line, c.model, c.field), c.expected) << c.model << " " << c.line << " #" << c.field;
        if (c.field >= 1) {  // the one-pass split agrees field by field
            // The views point into this string, so it has to be a named variable that outlives the
            // comparisons.
            const QString line = QString::fromUtf8(c.line);
            QStringView views[4];
            splitCsvFields(line, c.model, views, c.field);
            for (int n = 1; n <= c.field; ++n)
                EXPECT_EQ(views[n - 1].toString(), csvField(line, c.model, n)) << c.line << " #" << n;
        }
    }
}

} // namespace
