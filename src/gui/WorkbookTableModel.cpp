/*
 * Answers a table view straight from the sheet it refers to, without a copy of any cell. Each
 * text, alignment and font is looked up when the view asks, and a cell the sheet does not hold
 * comes out blank. The row and column counts, also used to limit the frozen areas, are zero below
 * a valid parent, because a table has no child rows.
 */
#include "WorkbookTableModel.h"

#include "text/TextHelpers.h"
#include "xls/Workbook.h"

#include <QFont>

namespace zolen {

WorkbookTableModel::WorkbookTableModel(const WorkbookSheet &sheet, QObject *parent)
    : QAbstractTableModel(parent), sheet(sheet)
{
}

int WorkbookTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : sheet.rowCount();
}

int WorkbookTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : sheet.columnCount();
}

QVariant WorkbookTableModel::data(const QModelIndex &index, int role) const
{
    // Views ask for many roles per cell, so the others leave before the lookup.
    if (role != Qt::DisplayRole && role != Qt::TextAlignmentRole && role != Qt::FontRole)
        return {};
    // The sheet takes the column first, then the row.
    const SheetCell *cell = sheet.find(index.column(), index.row());
    if (!cell)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return sheet.shownText(*cell);
    case Qt::TextAlignmentRole: {
        // Numbers right, as a spreadsheet program shows them; by the same rule as the saved file.
        double value = 0;
        const bool number = sheet.savedNumber(*cell, value);
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    default: {
        // Without a font of its own, a cell is drawn in the view's font.
        if (!cell->style().bold)
            return {};
        QFont font;
        font.setBold(true);
        return font;
    }
    }
}

QVariant WorkbookTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    return orientation == Qt::Horizontal ? columnName(section) : QString::number(section + 1);
}

QString WorkbookTableModel::columnName(int column)
{
    QString name;
    // Letters have no zero, hence the n - 1. Column 27 starts with n = 28: 27 % 26 gives B, then n
    // = 27 / 26 = 1 gives A, so "AB".
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

int WorkbookTableModel::frozenRowCount() const
{
    return qMin(sheet.frozenRows(), sheet.rowCount());
}

int WorkbookTableModel::frozenColumnCount() const
{
    return qMin(sheet.frozenColumns(), sheet.columnCount());
}

std::vector<int> WorkbookTableModel::fittedCharacters() const
{
    return fittedColumnCharacters(sheet);
}

} // namespace zolen
