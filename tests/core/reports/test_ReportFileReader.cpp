// The month's files read on other threads: handed out in the files' order, the
// first data lines taken apart ahead, failures left to the caller's thread.
#include "reports/ReportFileReader.h"

#include "TestSupport.h"

#include "program/RegisterModels.h"
#include "reports/ReportTables.h"

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zolen;

namespace {

// A converted (model 5) report file: the date, the report number, the data lines.
QByteArray convertedReport(int day, int report, const QStringList &data)
{
    return QStringLiteral("%1/09/2014\r\n%2\r\n").arg(day, 2, 10, QLatin1Char('0')).arg(report).toLatin1()
           + data.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

class ReportFileReaderTest : public ::testing::Test {
protected:
    QString put(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        testSupport::writeFile(path, bytes);
        return path;
    }

    QTemporaryDir dir;
    ReportTables tables;
};

TEST_F(ReportFileReaderTest, FilesComeInTheirOrderWithTheirLinesTakenApart)
{
    QStringList paths;
    for (int i = 0; i < 60; ++i) {
        // Files of very different lengths, so that the threads finish out of order.
        QStringList data;
        for (int line = 0; line < (i % 7) * 300 + 1; ++line)
            data << QStringLiteral("K%1,%2,%3.25").arg(i).arg(line).arg(line);
        paths << put(QStringLiteral("XZ%1.CSV").arg(i, 3, 10, QLatin1Char('0')), convertedReport(1 + i % 28, 1, data));
    }
    ReportFileReader reader(paths, 5, false, tables);
    for (int i = 0; i < 60; ++i) {
        ReadReportFile &read = reader.next();
        ASSERT_FALSE(read.failed);
        EXPECT_EQ(read.file.filePath, paths[i]);
        EXPECT_EQ(read.file.reportNumber, 1);
        EXPECT_EQ(read.file.dayNumber, dateToDayNumber(QDate(2014, 9, 1 + i % 28)));
        const size_t lines = size_t((i % 7) * 300 + 1);
        ASSERT_EQ(read.split.size(), lines) << i;
        EXPECT_EQ(read.split.back().key.toString(), QStringLiteral("K%1").arg(i));
        EXPECT_EQ(read.split.back().figures[1], double(lines - 1) + 0.25);
    }
}

TEST_F(ReportFileReaderTest, TheQuickReadingStopsWhereTheFullOneMustGoOn)
{
    const QStringList paths = {
        put("XZ1.CSV", convertedReport(1, 9, {"10-11,1,2,3,4", "11-12,1,x,3,4", "12-13,1,2,3,4"})),
        put("XZ2.CSV", convertedReport(2, 3, {"anything"})),           // known, not read
        put("XZ3.CSV", convertedReport(3, 1, {"CA,1,1", "ZERO,0,0.00", "CA,2,2"})),
    };
    ReportFileReader reader(paths, 5, false, tables);
    EXPECT_EQ(reader.next().split.size(), 1u);  // up to the unreadable figure
    ReadReportFile &skipped = reader.next();
    EXPECT_EQ(skipped.file.reportNumber, 3);
    EXPECT_TRUE(skipped.split.empty());
    const std::vector<LineFigures> &split = reader.next().split;
    ASSERT_EQ(split.size(), 3u);
    EXPECT_TRUE(split[0].counted);
    EXPECT_FALSE(split[1].counted);  // zero figures, and not every line kept
}

TEST_F(ReportFileReaderTest, AFileThatCannotBeReadIsLeftToTheCaller)
{
    const QStringList paths = {put("XZ1.CSV", convertedReport(1, 1, {"CA,1,1"})), dir.filePath("absent.CSV"),
                               put("XZ3.CSV", convertedReport(3, 1, {"CA,1,1"}))};
    ReportFileReader reader(paths, 5, false, tables);
    EXPECT_FALSE(reader.next().failed);
    ReadReportFile &absent = reader.next();
    EXPECT_TRUE(absent.failed);
    EXPECT_THROW(absent.file.load(paths[1], 5), Error);
    EXPECT_FALSE(reader.next().failed);
}

TEST_F(ReportFileReaderTest, StoppingHalfWayEndsTheThreads)
{
    QStringList paths;
    for (int i = 0; i < 30; ++i)
        paths << put(QStringLiteral("XZ%1.CSV").arg(i), convertedReport(1, 1, {"CA,1,1"}));
    // Leaving the scope must not wait for files nobody takes.
    ReportFileReader reader(paths, 5, false, tables);
    EXPECT_EQ(reader.next().file.filePath, paths[0]);
}

} // namespace
