#pragma once
// One sheet of the workbook as a table: the view asks for the cells it draws,
// so a month of a million cells costs no widget or item per cell.
#include <QAbstractTableModel>

#include <vector>

namespace zolen {

class WorkbookSheet;

class WorkbookTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The sheet must outlive the model (the view drops its models before the book changes).
    explicit WorkbookTableModel(const WorkbookSheet &sheet, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // Columns lettered A, B, … AA as in a spreadsheet program, rows numbered from 1.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The rows and columns that stay in view while scrolling, as the sheet says.
    int frozenRowCount() const;
    int frozenColumnCount() const;
    // Per column, the characters its width is fitted to.
    std::vector<int> fittedCharacters() const;

    static QString columnName(int column);

private:
    const WorkbookSheet &sheet;
};

} // namespace zolen
