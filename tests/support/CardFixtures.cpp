/*
 * Makes the input of import tests and the program state they run in. The report and journal
 * builders only return Latin-1 bytes with CR LF line ends, which the caller writes where the test
 * needs them, while the workbook builder saves its file itself. The environment registers itself
 * for log lines and progress during its lifetime and passes both on to one hook, so a test can act
 * in the middle of a run.
 */
#include "CardFixtures.h"

#include "program/ActivityLog.h"
#include "text/ProgramFolder.h"
#include "xls/Workbook.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace zolen {

namespace cardFixtures {

namespace {

// Fields are not escaped, so a double quote inside one would break the line; characters outside
// Latin-1 do not survive the conversion.
QByteArray quotedLine(const QStringList &fields)
{
    QStringList quoted;
    for (const QString &field : fields)
        quoted.append(QLatin1Char('"') + field + QLatin1Char('"'));
    return quoted.join(QLatin1Char(',')).toLatin1() + "\r\n";
}

} // namespace

QByteArray csvReport(int report, const QDate &day, const QList<ItemLine> &items)
{
    // Padded with zeros to three digits: report 4 is identified as FILE004.
    const QString number = QStringLiteral("%1").arg(report, 3, 10, QLatin1Char('0'));
    QByteArray bytes;
    bytes += quotedLine({QStringLiteral("MODELE          "), QStringLiteral("                ")});
    bytes += quotedLine({QStringLiteral("MACHINE"), QStringLiteral("MC#01")});
    bytes += quotedLine({QStringLiteral("RAPPORT"), QStringLiteral("ARTICLES")});
    bytes += quotedLine({QStringLiteral("FICHIER"), QStringLiteral("FILE") + number});
    bytes += quotedLine({QStringLiteral("MODE"), QStringLiteral("Z")});
    bytes += quotedLine({QStringLiteral("COMPTEUR Z"), QStringLiteral("0004")});
    bytes += quotedLine({QStringLiteral("DATE"), day.toString(QStringLiteral("dd-MM-yyyy"))});
    bytes += quotedLine({QStringLiteral("HEURE"), QStringLiteral("10:19")});
    bytes += "\r\n";
    bytes += quotedLine({QStringLiteral("ENREGISTREMENT"), QStringLiteral("DESIGNATION"),
                     QStringLiteral("QUANTITE/No"), QStringLiteral("MONTANT")});
    for (const ItemLine &item : items)
        bytes += quotedLine({item.key, item.designation, item.count, item.amount});
    return bytes;
}

QByteArray textReport(int report, const QDate &day, const QList<ItemLine> &items)
{
    QByteArray bytes;
    bytes += "\"Z\",\"MODE1\"\r\n";
    // 5 March 2024 is written as 240305.
    bytes += "\"DATE\",1,2,3," + day.toString(QStringLiteral("yyMMdd")).toLatin1() + ",10:19\r\n";
    bytes += "\"REPORT\",\"REPOR" + QByteArray::number(report).rightJustified(2, '0') + "\"\r\n";
    // Fields are not quoted here, so a comma inside a designation would shift the count and the
    // amount.
    for (const ItemLine &item : items)
        bytes += (item.key + QLatin1Char(',') + item.designation + QLatin1Char(',') + item.count
                  + QLatin1Char(',') + item.amount)
                     .toLatin1()
                 + "\r\n";
    return bytes;
}

QByteArray journal(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}

QStringList filesBelow(const QString &folder)
{
    QStringList files;
    // Hidden files are listed too, so leftovers show up in a comparison; a folder without files
    // leaves no trace in the list.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    // The iterator gives no fixed order, and tests compare whole lists.
    files.sort();
    return files;
}

void writeRegisterWorkbook(const QString &path, const QString &heading, const QList<QStringList> &rows)
{
    Workbook book;
    WorkbookSheet &sheet = appendSheet(book, QStringLiteral("XZ"));
    setCellRecord(sheet, 0, 0, {heading, {}});
    // The heading takes sheet row 0, so rows[0] lands in sheet row 1. Rows may differ in length.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            setCellRecord(sheet, c, r + 1, {rows[r][c], {}});
    QDir().mkpath(QFileInfo(path).absolutePath());
    saveWorkbook(book, path);
}

ImportTestEnvironment::ImportTestEnvironment(int model)
{
    setProgramFolder(home.path());
    settings.model = model;
    // The sink holds this object's address, which is why the class cannot be copied. The line is
    // stored before the hook runs, so onStep already finds it in logLines().
    setLogSink([this](const QString &line) {
        log.append(line);
        step();
    });
    setProgressSink(this);
}

// Both sinks are cleared before the members they use are destroyed. They are set to null, not back
// to an earlier sink.
ImportTestEnvironment::~ImportTestEnvironment()
{
    setLogSink(nullptr);
    setProgressSink(nullptr);
}

void ImportTestEnvironment::setProgressPosition(ProgressBar bar, int)
{
    // Moves of other progress bars do not count as steps.
    if (bar == ProgressBar::Files)
        step();
}

void ImportTestEnvironment::step() const
{
    if (onStep)
        onStep();
}

} // namespace cardFixtures

} // namespace zolen
