#pragma once
// Small flash-card trees of the three register families, written by tests
// into temporary folders.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

namespace zolen {

namespace cardFixtures {

// One data line of a report: key, designation, count, amount.
struct ItemLine {
    QString key;
    QString designation;
    QString count;
    QString amount;
};

// A model-4 report file as the register writes it: every field in double
// quotes, the identifier FILEnnn on line 4, the date on line 7, data from line 11.
QByteArray csvReport(int report, const QDate &day, const QList<ItemLine> &items);

// A model-1 text report: mode, date YYMMDD and report number in the header,
// data from line 4.
QByteArray textReport(int report, const QDate &day, const QList<ItemLine> &items);

// A journal of a few CR LF lines.
QByteArray journal(const QStringList &lines);

// Every file below folder, as sorted paths relative to it with "/".
QStringList filesBelow(const QString &folder);

// The program state of an import test: a temporary program folder, the
// model, every option at its default, the log caught and a breathe hook.
class ImportTestEnvironment {
public:
    explicit ImportTestEnvironment(int model);
    ~ImportTestEnvironment();
    ImportTestEnvironment(const ImportTestEnvironment &) = delete;
    ImportTestEnvironment &operator=(const ImportTestEnvironment &) = delete;

    QString homeFolder() const { return home.path(); }
    const QStringList &logLines() const { return log; }
    // Called at every breath of a run (after each file and log line).
    std::function<void()> onBreathe;

private:
    QTemporaryDir home;
    QStringList log;
};

} // namespace cardFixtures

} // namespace zolen
