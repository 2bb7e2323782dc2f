/*
 * Worker threads load files and take their lines apart into a ring of places, while the caller
 * collects the results in list order. File number i uses the place at i modulo the ring's size. A
 * thread claims a file under the lock, reads it without the lock and then marks the place ready.
 * Asking for the next file gives back the place of the one before, which lets a waiting thread go
 * on.
 */
#include "ReportFileReader.h"

#include "ReportTables.h"

#include <QThread>

#include <algorithm>

namespace zolen {

ReportFileReader::ReportFileReader(const QStringList &paths, int model, bool allLines, ReportTables &tables)
    : paths(paths), model(model), allLines(allLines), tables(tables)
{
    const int threadCount = std::clamp(QThread::idealThreadCount(), 1, std::max(1, int(paths.size())));
    // With 4 threads there are 6 places: files 0 to 5 can be claimed at once, while file 6 waits
    // until the second call of next() releases file 0.
    places.resize(size_t(threadCount) + 2);
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back([this] { readFiles(); });
}

ReportFileReader::~ReportFileReader()
{
    {
        std::lock_guard<std::mutex> guard(lock);
        stopping = true;
    }
    placeFree.notify_all();
    for (std::thread &thread : threads)
        thread.join();
}

ReadReportFile &ReportFileReader::next()
{
    std::unique_lock<std::mutex> guard(lock);
    // The file handed out last is done with: its place may take another file.
    released = handed;
    placeFree.notify_all();
    Place &place = places[size_t(handed) % places.size()];
    // The index is checked too, because a place can still be marked ready for the file it held
    // before. Calling next() more often than there are paths would wait forever.
    fileRead.wait(guard, [&] { return place.index == handed && place.ready; });
    ++handed;
    return place.read;
}

void ReportFileReader::readFiles()
{
    for (;;) {
        std::unique_lock<std::mutex> guard(lock);
        // A file may go into its place once the caller has let go of the file the place held.
        placeFree.wait(guard, [&] {
            return stopping || claimed >= int(paths.size()) || claimed < released + int(places.size());
        });
        if (stopping || claimed >= int(paths.size()))
            return;
        const int index = claimed++;
        Place &place = places[size_t(index) % places.size()];
        place.index = index;
        place.ready = false;
        guard.unlock();
        read(index, place.read);
        guard.lock();
        place.ready = true;
        guard.unlock();
        fileRead.notify_all();
    }
}

void ReportFileReader::read(int index, ReadReportFile &read)
{
    read.split.clear();
    read.failed = false;
    try {
        read.file.load(paths.at(index), model);
    } catch (...) {
        // The error's message is made where it is reported, on the caller's thread.
        read.failed = true;
        return;
    }
    const ReportTable *table = tables.tableOf(read.file.reportNumber);
    if (!table)
        return;
    const int count = read.file.lineCount();
    const int first = firstDataLine(model) - 1;
    read.split.reserve(size_t(std::max(0, count - first)));
    for (int line = first; line < count; ++line) {
        LineFigures figures;
        // Stops at the first line that is not plain, so the split lines are an unbroken run from
        // the first data line. Lines that don't count are kept as well: readFile takes an entry's
        // index as its position.
        if (!table->splitLine(read.file.lineAt(line), read.file, allLines, LineReading::Quick, figures))
            break;
        read.split.push_back(figures);
    }
}

} // namespace zolen
