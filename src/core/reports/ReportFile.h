#pragma once
// Report files of the store: reading one file and identifying it (report
// number, day).
#include "text/TextHelpers.h"
#include <QString>
#include <QStringList>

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

// One report file: its lines and what its header says. One instance serves
// all the files of a month.
class ReportFile {
public:
    QStringList lines;
    int reportNumber = 0;     // 0 when the header is invalid
    int mode = 0;         // mode digit of the text registers, otherwise 0
    int fieldCount = 0;  // expected field count (text registers); kept otherwise
    int dayNumber = 0;          // day number, without time
    double timestamp = 0;     // day number with the time of day as fraction
    QString fileName;     // without folder, for messages
    QString filePath;

    // Reads and identifies a file; a missing or unreadable file raises, a bad
    // header only sets reportNumber to 0.
    void load(const QString &path);
    int lineCount() const { return lines.size(); }
    const QString &lineAt(int index) const { return lines.at(index); }

private:
    bool readCsvHeader(int idLine, int dateLine, int timeLine);
    bool readConvertedHeader();
    bool readTextRegisterHeader();
};

// Line number (from 1) of the first data line for the current model.
int firstDataLine();

} // namespace zolen
