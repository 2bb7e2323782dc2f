// The grid's column letters, as a spreadsheet names its columns.
#include "gui/WorkbookTableModel.h"

#include <gtest/gtest.h>

using zolen::WorkbookTableModel;

TEST(WorkbookTableModelTest, ColumnLettersRollOverLikeASpreadsheet)
{
    const struct {
        int column;
        const char *name;
    } cases[] = {{0, "A"}, {25, "Z"}, {26, "AA"}, {27, "AB"}, {51, "AZ"}, {52, "BA"}, {255, "IV"},
                 {701, "ZZ"}, {702, "AAA"}};
    for (const auto &c : cases)
        EXPECT_EQ(WorkbookTableModel::columnName(c.column), c.name) << c.column;
}
