/*
 * Reads workbooks and archives back through Python scripts, so that tests can judge the files with
 * readers independent of the program. Each script prints one JSON object, which is turned into a
 * DumpedBook, a plain JSON array or a map of archive parts. The key names are the contract with
 * the scripts: a number or text whose key is absent mostly comes out as 0 or empty, not as an
 * error.
 */
#include "WorkbookDump.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <stdexcept>

namespace zolen::testSupport {

namespace {

// Runs a dump script with the system's python, where the readers are installed.
QJsonObject runScript(const char *script, const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"),
                  {QStringLiteral(ZOLEN_SOURCE_DIR "/tests/core/xls/") + QLatin1String(script), path});
    // A script that cannot start, runs longer than two minutes or returns a non-zero code ends in
    // an exception carrying what it wrote to standard error.
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        throw std::runtime_error(std::string(script) + " failed: " + process.readAllStandardError().toStdString());
    // Output that does not parse as a JSON object gives an empty object, and so a book without
    // sheets.
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

DumpedBook dump(const char *script, const QString &path)
{
    const QJsonObject root = runScript(script, path);
    DumpedBook book;
    book.log = root.value(QStringLiteral("log")).toString();
    for (const QJsonValue &sheetValue : root.value(QStringLiteral("sheets")).toArray()) {
        const QJsonObject object = sheetValue.toObject();
        // Gives 0 for an absent key as well as for a real 0.
        const auto number = [&](const char *key) { return object.value(QLatin1String(key)).toInt(); };
        DumpedSheet sheet;
        sheet.name = object.value(QStringLiteral("name")).toString();
        sheet.rows = number("rows");
        sheet.columns = number("columns");
        for (const QJsonValue &cellValue : object.value(QStringLiteral("cells")).toArray()) {
            const QJsonObject cell = cellValue.toObject();
            // Cells are keyed by row, then column, the reverse of the argument order of the sheet
            // functions. The value is handed over as JSON, so a number and a text with the same
            // digits stay distinct.
            sheet.cells[{cell.value(QStringLiteral("row")).toInt(), cell.value(QStringLiteral("column")).toInt()}] =
                DumpedCell{cell.value(QStringLiteral("type")).toInt(), cell.value(QStringLiteral("value")),
                           cell.value(QStringLiteral("weight")).toInt(), cell.value(QStringLiteral("format")).toString()};
        }
        // JSON object keys are strings, so the column number is converted back: "3": 12 becomes
        // widths[3] = 12.
        const QJsonObject widths = object.value(QStringLiteral("widths")).toObject();
        for (auto width = widths.begin(); width != widths.end(); ++width)
            sheet.widths[width.key().toInt()] = width.value().toInt();
        sheet.frozen = object.value(QStringLiteral("frozen")).toBool();
        sheet.frozenRows = number("frozenRows");
        sheet.frozenColumns = number("frozenColumns");
        sheet.titleFirstRow = number("titleFirstRow");
        sheet.titleRows = number("titleRows");
        sheet.titleColumns = number("titleColumns");
        const QJsonObject page = object.value(QStringLiteral("page")).toObject();
        // The fields are filled by position, so this order must match the members of DumpedPage.
        // The two fit values are handed over unconverted, so an absent or null one is not mistaken
        // for 0.
        sheet.page = DumpedPage{page.value(QStringLiteral("paper")).toInt(),
                                page.value(QStringLiteral("landscape")).toBool(),
                                page.value(QStringLiteral("fitToPage")).toBool(),
                                page.value(QStringLiteral("fitWidth")),
                                page.value(QStringLiteral("fitHeight")),
                                page.value(QStringLiteral("header")).toString(),
                                page.value(QStringLiteral("footer")).toString(),
                                page.value(QStringLiteral("centred")).toBool()};
        book.sheets.push_back(sheet);
    }
    return book;
}

} // namespace

DumpedBook readWithXlrd(const QString &path)
{
    return dump("xls_dump.py", path);
}

DumpedBook readWithOpenpyxl(const QString &path)
{
    return dump("xlsx_dump.py", path);
}

QJsonArray readWithGnumeric(const QString &path, QString *log)
{
    const QJsonObject root = runScript("gnumeric_dump.py", path);
    // Pass null when the reader's log is not wanted.
    if (log)
        *log = root.value(QStringLiteral("log")).toString();
    return root.value(QStringLiteral("sheets")).toArray();
}

std::map<QString, QByteArray> readZipWithPython(const QString &path)
{
    const QJsonObject root = runScript("zip_dump.py", path);
    // The script must always write the key "bad", with null for an intact archive: an absent key
    // is undefined, which isNull() does not accept, and would raise this error with an empty name.
    if (!root.value(QStringLiteral("bad")).isNull())
        throw std::runtime_error("wrong CRC-32 of " + root.value(QStringLiteral("bad")).toString().toStdString());
    std::map<QString, QByteArray> parts;
    const QJsonObject found = root.value(QStringLiteral("parts")).toObject();
    // Contents travel as base64 because JSON strings cannot carry arbitrary bytes. The map sorts
    // the parts by name, so their order in the archive cannot be checked from it.
    for (auto part = found.begin(); part != found.end(); ++part)
        parts[part.key()] = QByteArray::fromBase64(part.value().toString().toLatin1());
    return parts;
}

} // namespace zolen::testSupport
