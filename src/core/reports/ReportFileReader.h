#pragma once
// The report files of a month read, identified and taken apart on other threads,
// one per processor core, and handed out one by one in the files' order: the
// tables add them up in that order, so the result never depends on the timing.
#include "ReportTable.h"

#include <QStringList>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace zolen {

class ReportTables;

// A report file as a reading thread leaves it.
struct ReadReportFile {
    ReportFile file;
    // The first data lines, taken apart by the table of the file's report number in
    // the quick reading; the lines after them need the full reading.
    std::vector<LineFigures> split;
    // Reading the file failed: loading it again on the caller's thread raises the error.
    bool failed = false;
};

class ReportFileReader {
public:
    // Starts reading the files for the model. The tables only take lines apart here
    // (splitLine), which leaves them untouched.
    ReportFileReader(const QStringList &paths, int model, bool allLines, ReportTables &tables);
    // Stops the threads and waits for them, also when the caller stops half way.
    ~ReportFileReader();
    ReportFileReader(const ReportFileReader &) = delete;
    ReportFileReader &operator=(const ReportFileReader &) = delete;

    // The next file in order, waiting until it is read; valid until the next call.
    ReadReportFile &next();

private:
    struct Place {
        ReadReportFile read;
        int index = -1;
        bool ready = false;
    };
    void readFiles();
    void read(int index, ReadReportFile &read);

    const QStringList paths;
    const int model;
    const bool allLines;
    ReportTables &tables;
    // A few files in hand at a time: those being read, one ready, the caller's.
    std::vector<Place> places;
    std::mutex lock;
    std::condition_variable fileRead;  // a place became ready
    std::condition_variable placeFree;  // the caller let go of a file, or stop
    int claimed = 0;   // files taken by the threads
    int handed = 0;    // files handed to the caller
    int released = 0;  // files the caller is done with
    bool stopping = false;
    std::vector<std::thread> threads;
};

} // namespace zolen
