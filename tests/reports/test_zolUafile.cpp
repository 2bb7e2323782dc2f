// Report reader: the header layouts of every register family, line endings,
// NUL and Windows-1252.
#include "app/zolUglobal.h"
#include "reports/zolUafile.h"
#include "testSupport.h"
#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testSupport::writeFile;

namespace {

// Joins a label and a value into one header line of two quoted fields. It adds no line ending, so
// the builders below append their own, and it does not double quotes inside a value.
QByteArray Quoted(const QByteArray &label, const QByteArray &value)
{
    return "\"" + label + "\",\"" + value + "\"";
}

// A register-written header (models 4 and 6 differ only by the lines before it).
QByteArray CsvHeader(const QByteArray &fileId, const QByteArray &date, const QByteArray &time)
{
    // Yields eight lines: report, file, mode, counter, date, time, a blank one and the column
    // titles. The readers find fields by line position, so adding or removing a line here moves
    // the date, the time and the first data line for the tests.
    return Quoted("RAPPORT         ", "ARTICLES") + "\r\n" + Quoted("FICHIER         ", fileId)
           + "\r\n" + Quoted("MODE            ", "Z   ") + "\r\n"
           + Quoted("COMPTEUR Z      ", "0004") + "\r\n" + Quoted("DATE            ", date)
           + "\r\n" + Quoted("HEURE           ", time) + "\r\n\r\n"
           + "\"ENREGISTREMENT  \",\"DESIGNATION     \",\"QUANTITE/No     \",\"MONTANT         \"\r\n";
}

QByteArray Model4File(const QByteArray &fileId, const QByteArray &date = "31-08-2013",
                      const QByteArray &time = "23:59")
{
    return Quoted("MODELE          ", "                ") + "\r\n"
           + Quoted("MACHINE         ", "MC#01   ") + "\r\n" + CsvHeader(fileId, date, time)
           + "\"0001\",\"JUPILER     \",\"3\",\"4.50\"\r\n";
}

// The same header one line higher: what some registers write.
QByteArray Model4ShiftedFile(const QByteArray &fileId)
{
    return Quoted("MODELE          ", "                ") + "\r\n" + CsvHeader(fileId, "31-08-2013", "23:59");
}

QByteArray Model6File(const QByteArray &fileId, const QByteArray &date = "31-08-2013")
{
    return Quoted("MODELE          ", "                ") + "\r\n" + Quoted("FICHIER         ", fileId)
           + "\r\n" + Quoted("MODE            ", "Z   ") + "\r\n" + Quoted("COMPTEUR Z      ", "0004")
           + "\r\n" + Quoted("DATE            ", date) + "\r\n" + Quoted("HEURE           ", "08:30")
           + "\r\n\r\n\"ENREGISTREMENT\",\"DESIGNATION\"\r\n\"0001\",\"A\",\"1\",\"1.00\"\r\n";
}

QByteArray TextRegisterFile(const QByteArray &reportField, const QByteArray &date = "130831",
                            const QByteArray &time = "21:05")
{
    return "\"QT6000\",\"MC013\",\"X\"\r\n1,2,3,4," + date + "," + time + "\r\n\"Z\",\"" + reportField
           + "\"\r\n\"0001\",\"ART\",3,4.50\r\n";
}

int DayOf(int y, int m, int d)
{
    // Uses the same conversion as the application, so expected days are written as calendar dates
    // and do not depend on where the day count starts.
    return DateToDayNumber(QDate(y, m, d));
}

class ReportFileTest : public ::testing::Test {
protected:
    // CurrentModel is a global, so without this reset the model of one test would still be set in
    // the next.
    void TearDown() override { CurrentModel = 0; }

    // Sets the global model before loading, because it decides which header layout is read. The
    // model stays set afterwards, which is why tests may call FirstDataLine() after this. The
    // default name says 16, but the report number comes from the content: FILE004 under this name
    // gives 4.
    TaFile Load(int model, const QByteArray &bytes, const QString &name = "Z016_31.CSV")
    {
        CurrentModel = model;
        const QString path = dir.filePath(name);
        writeFile(path, bytes);
        TaFile file;
        file.LoadFile(path);
        return file;
    }

    // Googletest builds a new fixture for each test, so each test gets its own directory, deleted
    // along with the fixture.
    QTemporaryDir dir;
};

TEST_F(ReportFileTest, Model4HeaderGivesReportDayAndTime)
{
    const TaFile file = Load(4, Model4File("FILE016"));
    EXPECT_EQ(file.ReportNo, 16);
    EXPECT_EQ(file.Day, DayOf(2013, 8, 31));
    // The stamp is the day plus the minutes since midnight as a fraction of 1440: 23:59 gives 1439
    // / 1440.
    EXPECT_DOUBLE_EQ(file.Stamp, DayOf(2013, 8, 31) + (23 * 60 + 59) / 1440.0);
    EXPECT_EQ(file.Mode, 0);
    EXPECT_EQ(file.FileName, "Z016_31.CSV");
    EXPECT_EQ(file.FilePath, dir.filePath("Z016_31.CSV"));
    // Two lines, the eight of the common header and one data line make 11; the final line ending
    // does not add an empty twelfth.
    EXPECT_EQ(file.LineCount(), 11);
    EXPECT_EQ(file.Line(10), "\"0001\",\"JUPILER     \",\"3\",\"4.50\"");
    EXPECT_EQ(FirstDataLine(), 11);
}

TEST_F(ReportFileTest, HeaderFailuresGiveReportZero)
{
    // A header that cannot be read raises nothing; the caller learns of it only through a report
    // number of 0. Each case spoils one thing for its model: the layout, the date, the time, the
    // number or the mode. The case cut to six lines stops after the counter, so date and time are
    // absent.
    const struct {
        int model;
        QByteArray bytes;
    } cases[] = {
        {6, Model4File("FILE016")},                   // model 6 reads other lines
        {4, Model4ShiftedFile("FILE004")},            // the lower layout only for report 20
        {4, Model4File("FILE016", "31-13-2013")},     // no month 13
        {4, Model4File("FILE016", "30-02-2013")},     // no 30 February
        {4, Model4File("FILE016", "31-08-2013", "25:00")},
        {4, Model4File("FILE016", "31-08-2013", "10:60")},
        {4, Model4File("FILE0x6")},                   // a non-digit in the number
        {4, Model4File("FILE")},                      // no number at all
        {4, Model4File("FILE016", "3a-08-2013")},
        {4, Model4File("FILE016").split('\n').mid(0, 6).join('\n')},  // lines missing
        {4, QByteArray()},
        {5, "05/09/2014\r\n1x\r\n"},
        {5, "05/19/2014\r\n11\r\n"},
        {5, "05/09/2014\r\n"},
        {1, TextRegisterFile("ZFILE04", "131331")},    // month 13
        {1, TextRegisterFile("ZFILE04", "130831", "21:5x")},
        {1, TextRegisterFile("ZFILE")},                // no number where it is read
        {1, "\"QT6000\",\"MC01Z\"\r\n1,2,3,4,130831,21:05\r\n\"Z\",\"ZFILE04\"\r\n"},  // mode not a digit
    };
    for (const auto &c : cases) {
        // A new TaFile for each case keeps a number read earlier from showing up in a later
        // result.
        const TaFile file = Load(c.model, c.bytes);
        EXPECT_EQ(file.ReportNo, 0) << c.model << ": " << c.bytes.toStdString();
    }
}

TEST_F(ReportFileTest, Model4LowerLayoutAcceptedForReport20)
{
    EXPECT_EQ(Load(4, Model4ShiftedFile("FILE020")).ReportNo, 20);
    // The date also sits one line higher in this layout, so a correct day shows that the whole
    // header was read shifted, not just the report number.
    EXPECT_EQ(Load(4, Model4ShiftedFile("FILE020")).Day, DayOf(2013, 8, 31));
}

TEST_F(ReportFileTest, Model6Header)
{
    // 01-02-2012 is a valid date in either order, so this pins the day first reading: 1 February,
    // not 2 January.
    const TaFile file = Load(6, Model6File("FILE011", "01-02-2012"));
    EXPECT_EQ(file.ReportNo, 11);
    EXPECT_EQ(file.Day, DayOf(2012, 2, 1));
    // 08:30 is eight and a half hours, hence 8.5 / 24 of a day.
    EXPECT_DOUBLE_EQ(file.Stamp, file.Day + 8.5 / 24);
    EXPECT_EQ(FirstDataLine(), 9);
}

TEST_F(ReportFileTest, ConvertedHeaderOfModels5And7)
{
    for (int model : {5, 7}) {
        const TaFile file = Load(model, " 05/09/2014 \r\n11\r\n\"01\",\"CA\",1,2\r\n");
        EXPECT_EQ(file.ReportNo, 11);
        EXPECT_EQ(file.Day, DayOf(2014, 9, 5));
        // This header carries no time, so the stamp is the bare day.
        EXPECT_DOUBLE_EQ(file.Stamp, file.Day);
        EXPECT_EQ(FirstDataLine(), 3);
    }
}

TEST_F(ReportFileTest, TextRegisterHeaderSetsModeAndFieldCount)
{
    TaFile file = Load(1, TextRegisterFile("ZFILE04"));
    EXPECT_EQ(file.ReportNo, 4);
    // The mode is the digit that ends MC013 in the first line; with MC01Z in its place the header
    // is refused.
    EXPECT_EQ(file.Mode, 3);
    EXPECT_EQ(file.ColumnCount, 7);
    EXPECT_EQ(file.Day, DayOf(2013, 8, 31));
    // 21:05 is 21 * 60 + 5 = 1265 minutes of the 1440 in a day.
    EXPECT_DOUBLE_EQ(file.Stamp, file.Day + (21 * 60 + 5) / 1440.0);
    EXPECT_EQ(FirstDataLine(), 4);

    // The field count depends on the report number: report 16 expects 28 fields, report 1 only 4.
    // Text tables compare their data lines with this count, so a wrong value here would make them
    // reject good files.
    const struct {
        QByteArray field;
        int report, columns;
    } counts[] = {{"ZFILE01", 1, 4}, {"ZFILE03", 3, 5}, {"ZFILE05", 5, 5}, {"ZFILE09", 9, 5},
                  {"ZFILE16", 16, 28}, {"ZFILE26", 26, 4}};
    for (const auto &c : counts) {
        // Model 2 goes through the same header text that model 1 read above.
        file = Load(2, TextRegisterFile(c.field));
        EXPECT_EQ(file.ReportNo, c.report);
        EXPECT_EQ(file.ColumnCount, c.columns) << c.report;
    }
}

TEST_F(ReportFileTest, FieldCountKeptForCsvRegisters)
{
    CurrentModel = 1;
    const QString textFile = dir.filePath("Z004.TXT");
    writeFile(textFile, TextRegisterFile("ZFILE04"));
    const QString csvFile = dir.filePath("Z004_31.CSV");
    writeFile(csvFile, Model4File("FILE004"));
    // One object loads both files, which is why Load() is not used: it would start from a new
    // TaFile and hide what the second load leaves alone.
    TaFile file;
    EXPECT_EQ(file.ColumnCount, 0);
    file.LoadFile(textFile);
    // The model has to change between the two loads, since LoadFile reads the header by the model
    // set at that moment.
    CurrentModel = 4;
    file.LoadFile(csvFile);
    EXPECT_EQ(file.ReportNo, 4);
    // The 7 comes from the text file; loading the CSV neither sets nor clears the count. It
    // therefore says nothing about a file of a CSV register.
    EXPECT_EQ(file.ColumnCount, 7);
}

TEST_F(ReportFileTest, LineEndingsNulAndWindows1252)
{
    const QByteArray body = Model4File("FILE004");
    QByteArray lf = body, cr = body;
    lf.replace("\r\n", "\n");
    cr.replace("\r\n", "\r");
    // The same content with CRLF, LF or CR alone must split into the same 11 lines, or the header
    // fields would be looked up on the wrong lines.
    for (const QByteArray &bytes : {body, lf, cr}) {
        const TaFile file = Load(4, bytes);
        EXPECT_EQ(file.ReportNo, 4);
        EXPECT_EQ(file.LineCount(), 11);
    }

    // CRLF counts as one ending, while two LF in a row leave an empty line. In Windows-1252 the
    // byte 80 is the euro sign and E9 is e acute. The text is no valid header, yet its lines are
    // still kept.
    const TaFile mixed = Load(4, "a\r\nb\nc\rd\n\ne\x80\xe9");
    EXPECT_EQ(mixed.Lines, QStringList({"a", "b", "c", "d", "", QString::fromUtf8("e€é")}));

    QByteArray cut = body;
    // The NUL goes just before the article name, inside the last line of the body.
    cut.insert(cut.indexOf("JUPILER"), '\0');
    const TaFile nul = Load(4, cut + "\"0002\",\"X\",\"1\",\"1.00\"\r\n");
    EXPECT_EQ(nul.ReportNo, 4);
    EXPECT_EQ(nul.LineCount(), 11);
    EXPECT_EQ(nul.Line(10), "\"0001\",\"");
}

TEST_F(ReportFileTest, MissingFileRaises)
{
    CurrentModel = 4;
    TaFile file;
    // Unlike an unreadable header, which gives report 0, a file that cannot be opened raises.
    EXPECT_THROW(file.LoadFile(dir.filePath("absent.CSV")), EZolError);
}

} // namespace
