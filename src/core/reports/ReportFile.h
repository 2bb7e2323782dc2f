#pragma once
// Report files of the store: reading one file and identifying it (report
// number, day).
#include "text/TextHelpers.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace zolen {

// A data line has the wrong number of fields: the rest of the file is skipped
// and the fact is logged.
class ColumnCountError : public Error {
public:
    using Error::Error;
};

// The end-of-data marker was reached: the rest of the file is skipped silently.
class EndOfReport : public Error {
public:
    using Error::Error;
};

// One report file: its lines and what its header says. One instance serves the
// files of a month one after the other and keeps its room, so reading a file
// allocates nothing per line.
class ReportFile {
public:
    int model = 0;            // the register model the file was read for
    int reportNumber = 0;     // 0 when the header is invalid
    int mode = 0;         // mode digit of the text registers, otherwise 0
    int fieldCount = 0;  // expected field count (text registers); kept otherwise
    int dayNumber = 0;          // day number, without time
    double timestamp = 0;     // day number with the time of day as fraction
    QString fileName;     // without folder, for messages
    QString filePath;

    // Reads and identifies a file of the model; a missing or unreadable file
    // raises, a bad header only sets reportNumber to 0. Touches no other program
    // state, so a file may be loaded on any thread.
    void load(const QString &path, int model);
    // Lines made in memory, read for that model as if loaded from a file (not identified).
    void setLines(const QStringList &lines, int model);
    int lineCount() const { return int(lineSpans.size()); }
    // The line at an index from 0, without its line end; valid until the next load.
    QStringView lineAt(int index) const;

private:
    struct LineSpan {
        qsizetype start;
        qsizetype length;
    };
    void identify();
    bool readCsvHeader(int idLine, int dateLine, int timeLine);
    bool readConvertedHeader();
    bool readTextRegisterHeader();
    // Field n (from 1) of the header line at a number from 1; false when the file is shorter.
    bool readHeaderField(int lineNumber, int n, QStringView &field) const;

    QByteArray bytes;   // the file as read
    QString text;       // decoded, every line one after the other
    std::vector<LineSpan> lineSpans;
};

// Line number (from 1) of the first data line for a model.
int firstDataLine(int model);

} // namespace zolen
