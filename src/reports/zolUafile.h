#pragma once
// Report files of the store: reading one file and identifying it (report
// number, day).
#include "common/utiUStrings.h"
#include <QString>
#include <QStringList>

// A data line has the wrong number of fields: the rest of the file is skipped
// and the fact is logged.
class ErreurColonnes : public EZolError {
public:
    using EZolError::EZolError;
};

// The end-of-data marker was reached: the rest of the file is skipped silently.
class ErreurCestFini : public EZolError {
public:
    using EZolError::EZolError;
};

// One report file: its lines and what its header says. One instance serves
// all the files of a month.
class TaFile {
public:
    QStringList Lines;
    int ReportNo = 0;     // 0 when the header is invalid
    int Mode = 0;         // mode digit of the text registers, otherwise 0
    int ColumnCount = 0;  // expected field count (text registers); kept otherwise
    int Day = 0;          // day number, without time
    double Stamp = 0;     // day number with the time of day as fraction
    QString FileName;     // without folder, for messages
    QString FilePath;

    // Reads and identifies a file; a missing or unreadable file raises, a bad
    // header only sets ReportNo to 0.
    void LoadFile(const QString &path);
    int LineCount() const { return Lines.size(); }
    const QString &Line(int index) const { return Lines.at(index); }

private:
    bool ReadCsvHeader(int idLine, int dateLine, int timeLine);
    bool ReadConvertedHeader();
    bool ReadTextRegisterHeader();
};

// Line number (from 1) of the first data line for the current model.
int FirstDataLine();

