// Report reader: the header layouts of every register family, line endings,
// NUL and Windows-1252.
#include "reports/ReportFile.h"

#include "TestSupport.h"

#include "program/RegisterModels.h"

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zolen;

using testSupport::writeFile;

namespace {

// Gives one header line as two quoted fields, without a line ending; the builders below add each
// CRLF themselves, so a test can swap the endings afterwards. Nothing is escaped, so a value must
// not hold a quote.
QByteArray quotedLine(const QByteArray &label, const QByteArray &value)
{
    return "\"" + label + "\",\"" + value + "\"";
}

// A register-written header (models 4 and 6 differ only by the lines before it).
QByteArray csvHeader(const QByteArray &fileId, const QByteArray &date, const QByteArray &time)
{
    return quotedLine("RAPPORT         ", "ARTICLES") + "\r\n" + quotedLine("FICHIER         ", fileId)
           + "\r\n" + quotedLine("MODE            ", "Z   ") + "\r\n"
           + quotedLine("COMPTEUR Z      ", "0004") + "\r\n" + quotedLine("DATE            ", date)
           + "\r\n" + quotedLine("HEURE           ", time) + "\r\n\r\n"
           + "\"ENREGISTREMENT  \",\"DESIGNATION     \",\"QUANTITE/No     \",\"MONTANT         \"\r\n";
}

// Dates are written day-month-year. The defaults are a valid day and time, so a failing case needs
// to spoil just one argument.
QByteArray model4File(const QByteArray &fileId, const QByteArray &date = "31-08-2013",
                      const QByteArray &time = "23:59")
{
    return quotedLine("MODELE          ", "                ") + "\r\n"
           + quotedLine("MACHINE         ", "MC#01   ") + "\r\n" + csvHeader(fileId, date, time)
           + "\"0001\",\"JUPILER     \",\"3\",\"4.50\"\r\n";
}

// The same header one line higher: what some registers write.
QByteArray model4ShiftedFile(const QByteArray &fileId)
{
    return quotedLine("MODELE          ", "                ") + "\r\n" + csvHeader(fileId, "31-08-2013", "23:59");
}

QByteArray model6File(const QByteArray &fileId, const QByteArray &date = "31-08-2013")
{
    return quotedLine("MODELE          ", "                ") + "\r\n" + quotedLine("FICHIER         ", fileId)
           + "\r\n" + quotedLine("MODE            ", "Z   ") + "\r\n" + quotedLine("COMPTEUR Z      ", "0004")
           + "\r\n" + quotedLine("DATE            ", date) + "\r\n" + quotedLine("HEURE           ", "08:30")
           + "\r\n\r\n\"ENREGISTREMENT\",\"DESIGNATION\"\r\n\"0001\",\"A\",\"1\",\"1.00\"\r\n";
}

QByteArray textRegisterFile(const QByteArray &reportField, const QByteArray &date = "130831",
                            const QByteArray &time = "21:05")
{
    return "\"QT6000\",\"MC013\",\"X\"\r\n1,2,3,4," + date + "," + time + "\r\n\"Z\",\"" + reportField
           + "\"\r\n\"0001\",\"ART\",3,4.50\r\n";
}

int dayNumberOf(int y, int m, int d)
{
    // Expected days go through the program's own conversion, so these tests don't depend on which
    // day counts as zero.
    return dateToDayNumber(QDate(y, m, d));
}

class ReportFileTest : public ::testing::Test {
protected:

    // Goes through a real file because load takes a path. Each call starts from a new ReportFile,
    // which matters because fieldCount outlives a second load on the same object.
    ReportFile loadReport(int model, const QByteArray &bytes, const QString &name = "Z016_31.CSV")
    {
        const QString path = dir.filePath(name);
        writeFile(path, bytes);
        ReportFile file;
        file.load(path, model);
        return file;
    }

    QTemporaryDir dir;
};

TEST_F(ReportFileTest, Model4HeaderGivesReportDayAndTime)
{
    const ReportFile file = loadReport(4, model4File("FILE016"));
    EXPECT_EQ(file.reportNumber, 16);
    EXPECT_EQ(file.dayNumber, dayNumberOf(2013, 8, 31));
    // The time is a fraction of a day: 23:59 is minute 1439 of 1440.
    EXPECT_DOUBLE_EQ(file.timestamp, dayNumberOf(2013, 8, 31) + (23 * 60 + 59) / 1440.0);
    EXPECT_EQ(file.mode, 0);
    EXPECT_EQ(file.fileName, "Z016_31.CSV");
    EXPECT_EQ(file.filePath, dir.filePath("Z016_31.CSV"));
    EXPECT_EQ(file.lineCount(), 11);
    EXPECT_EQ(file.lineAt(10).toString(), "\"0001\",\"JUPILER     \",\"3\",\"4.50\"");
    EXPECT_EQ(firstDataLine(4), 11);
}

TEST_F(ReportFileTest, HeaderFailuresGiveReportZero)
{
    // A bad header is told by report number 0, not by an exception. The file cut to six lines
    // still has its FICHIER line but has lost date and time, so a readable number alone is not
    // enough. 4294967297 is 2^32 + 1, which cut to 32 bits would be 1; 2147483648 is one more than
    // an int holds.
    const struct {
        int model;
        QByteArray bytes;
    } cases[] = {
        {6, model4File("FILE016")},                   // model 6 reads other lines
        {4, model4ShiftedFile("FILE004")},            // the lower layout only for report 20
        {4, model4File("FILE016", "31-13-2013")},     // no month 13
        {4, model4File("FILE016", "30-02-2013")},     // no 30 February
        {4, model4File("FILE016", "31-08-2013", "25:00")},
        {4, model4File("FILE016", "31-08-2013", "10:60")},
        {4, model4File("FILE0x6")},                   // a non-digit in the number
        {4, model4File("FILE")},                      // no number at all
        {4, model4File("FILE016", "3a-08-2013")},
        {4, model4File("FILE016").split('\n').mid(0, 6).join('\n')},  // lines missing
        {4, QByteArray()},
        {5, "05/09/2014\r\n1x\r\n"},
        {5, "05/19/2014\r\n11\r\n"},
        {5, "05/09/2014\r\n"},
        {5, "05/09/2014\r\n4294967297\r\nA,1,2\r\n"},  // would wrap to report 1
        {5, "05/09/2014\r\n2147483648\r\n"},
        {1, textRegisterFile("ZFILE04", "131331")},    // month 13
        {1, textRegisterFile("ZFILE04", "130831", "21:5x")},
        {1, textRegisterFile("ZFILE")},                // no number where it is read
        {1, "\"QT6000\",\"MC01Z\"\r\n1,2,3,4,130831,21:05\r\n\"Z\",\"ZFILE04\"\r\n"},  // mode not a digit
    };
    for (const auto &c : cases) {
        const ReportFile file = loadReport(c.model, c.bytes);
        // The model and the bytes are printed because the loop goes on after a failure and the
        // cases have no names.
        EXPECT_EQ(file.reportNumber, 0) << c.model << ": " << c.bytes.toStdString();
    }
}

TEST_F(ReportFileTest, Model4LowerLayoutAcceptedForReport20)
{
    EXPECT_EQ(loadReport(4, model4ShiftedFile("FILE020")).reportNumber, 20);
    // The day has to come from the moved DATE line too, not just the number.
    EXPECT_EQ(loadReport(4, model4ShiftedFile("FILE020")).dayNumber, dayNumberOf(2013, 8, 31));
}

TEST_F(ReportFileTest, Model6Header)
{
    const ReportFile file = loadReport(6, model6File("FILE011", "01-02-2012"));
    EXPECT_EQ(file.reportNumber, 11);
    EXPECT_EQ(file.dayNumber, dayNumberOf(2012, 2, 1));
    // 08:30 is 8.5 hours of 24.
    EXPECT_DOUBLE_EQ(file.timestamp, file.dayNumber + 8.5 / 24);
    EXPECT_EQ(firstDataLine(6), 9);
}

TEST_F(ReportFileTest, ConvertedHeaderOfModels5And7)
{
    for (int model : {5, 7}) {
        // Spaces around the date are accepted.
        const ReportFile file = loadReport(model, " 05/09/2014 \r\n11\r\n\"01\",\"CA\",1,2\r\n");
        EXPECT_EQ(file.reportNumber, 11);
        // The day comes first: 05/09 is 5 September, which is why 05/19 fails above.
        EXPECT_EQ(file.dayNumber, dayNumberOf(2014, 9, 5));
        // This header has no time, so the timestamp is the bare day number.
        EXPECT_DOUBLE_EQ(file.timestamp, file.dayNumber);
        EXPECT_EQ(firstDataLine(model), 3);
    }
    // The largest number an int holds, and leading zeros, still read.
    EXPECT_EQ(loadReport(5, "05/09/2014\r\n2147483647\r\n").reportNumber, 2147483647);
    // The limit is on the value, not on the count of digits.
    EXPECT_EQ(loadReport(5, "05/09/2014\r\n00000000000000000011\r\n").reportNumber, 11);
}

TEST_F(ReportFileTest, TextRegisterHeaderSetsModeAndFieldCount)
{
    ReportFile file = loadReport(1, textRegisterFile("ZFILE04"));
    EXPECT_EQ(file.reportNumber, 4);
    EXPECT_EQ(file.mode, 3);
    EXPECT_EQ(file.fieldCount, 7);
    EXPECT_EQ(file.dayNumber, dayNumberOf(2013, 8, 31));
    EXPECT_DOUBLE_EQ(file.timestamp, file.dayNumber + (21 * 60 + 5) / 1440.0);
    EXPECT_EQ(firstDataLine(1), 4);

    // The number of columns follows from the report number, and model 2 reads the same layout as
    // model 1.
    const struct {
        QByteArray field;
        int report, columns;
    } counts[] = {{"ZFILE01", 1, 4}, {"ZFILE03", 3, 5}, {"ZFILE05", 5, 5}, {"ZFILE09", 9, 5},
                  {"ZFILE16", 16, 28}, {"ZFILE26", 26, 4}};
    for (const auto &c : counts) {
        file = loadReport(2, textRegisterFile(c.field));
        EXPECT_EQ(file.reportNumber, c.report);
        EXPECT_EQ(file.fieldCount, c.columns) << c.report;
    }
}

TEST_F(ReportFileTest, FieldCountKeptForCsvRegisters)
{
    const QString textFile = dir.filePath("Z004.TXT");
    writeFile(textFile, textRegisterFile("ZFILE04"));
    const QString csvFile = dir.filePath("Z004_31.CSV");
    writeFile(csvFile, model4File("FILE004"));
    // One object is loaded twice on purpose: the CSV load leaves fieldCount alone, so the 7 set by
    // the text file's report 4 is still there.
    ReportFile file;
    EXPECT_EQ(file.fieldCount, 0);
    file.load(textFile, 1);
    file.load(csvFile, 4);
    EXPECT_EQ(file.reportNumber, 4);
    EXPECT_EQ(file.fieldCount, 7);
}

TEST_F(ReportFileTest, LineEndingsNulAndWindows1252)
{
    const QByteArray body = model4File("FILE004");
    QByteArray lf = body, cr = body;
    lf.replace("\r\n", "\n");
    cr.replace("\r\n", "\r");
    for (const QByteArray &bytes : {body, lf, cr}) {
        const ReportFile file = loadReport(4, bytes);
        EXPECT_EQ(file.reportNumber, 4);
        EXPECT_EQ(file.lineCount(), 11);
    }

    // Not a valid header, yet the lines are split all the same. An empty line between two endings
    // counts, and so does a last line without an ending. Byte 0x80 is the euro sign in
    // Windows-1252 but a control character in Latin-1.
    const ReportFile mixed = loadReport(4, "a\r\nb\nc\rd\n\ne\x80\xe9");
    QStringList lines;
    for (int i = 0; i < mixed.lineCount(); ++i)
        lines << mixed.lineAt(i).toString();
    EXPECT_EQ(lines, QStringList({"a", "b", "c", "d", "", QString::fromUtf8("e€é")}));

    QByteArray cut = body;
    cut.insert(cut.indexOf("JUPILER"), '\0');
    const ReportFile nul = loadReport(4, cut + "\"0002\",\"X\",\"1\",\"1.00\"\r\n");
    EXPECT_EQ(nul.reportNumber, 4);
    EXPECT_EQ(nul.lineCount(), 11);
    EXPECT_EQ(nul.lineAt(10).toString(), "\"0001\",\"");
}

TEST_F(ReportFileTest, MissingFileRaises)
{
    ReportFile file;
    // A file that can't be opened raises, unlike an unreadable header, which gives report 0.
    EXPECT_THROW(file.load(dir.filePath("absent.CSV"), 4), Error);
}

} // namespace
