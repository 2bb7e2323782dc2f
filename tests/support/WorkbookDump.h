#pragma once
// A saved workbook as an independent reader sees it: xlrd for .xls, openpyxl for .xlsx,
// each run by a script of tests/core/xls that prints the book in one JSON shape; gnumeric
// for either; and the .xlsx file's zip archive as Python's zipfile reads it.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonValue>
#include <QString>

#include <map>
#include <vector>

namespace zolen::testSupport {

struct DumpedCell {
    int type = 0;  // 1 text, 2 number
    QJsonValue value;
    int weight = 0;
    QString format;
};

struct DumpedPage {
    int paper = 0;  // 9 is A4
    bool landscape = false;
    bool fitToPage = false;
    QJsonValue fitWidth;
    QJsonValue fitHeight;
    QString header;
    QString footer;
    bool centred = false;
    bool operator==(const DumpedPage &) const = default;
};

struct DumpedSheet {
    QString name;
    int rows = 0;
    int columns = 0;
    std::map<std::pair<int, int>, DumpedCell> cells;  // (row, column)
    std::map<int, int> widths;                        // column -> width in 1/256 of a digit
    bool frozen = false;
    int frozenRows = 0;
    int frozenColumns = 0;
    int titleFirstRow = -1;  // of the rows repeated on every printed page
    int titleRows = 0;
    int titleColumns = 0;
    DumpedPage page;
};

struct DumpedBook {
    QString log;  // the reader's own words for what it had to guess at or mend
    std::vector<DumpedSheet> sheets;
};

// Throws std::runtime_error when the reader fails.
DumpedBook readWithXlrd(const QString &path);
DumpedBook readWithOpenpyxl(const QString &path);
// The sheets as gnumeric's ssconvert exports them to CSV: per sheet its rows, per row its
// cells, a number where the text is a decimal number, the text otherwise. What ssconvert
// complained of goes to log.
QJsonArray readWithGnumeric(const QString &path, QString *log = nullptr);
// Every part of a zip archive by name, once zipfile's testzip() has found every part's
// CRC-32 right.
std::map<QString, QByteArray> readZipWithPython(const QString &path);

} // namespace zolen::testSupport
