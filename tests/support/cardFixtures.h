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
QByteArray CsvReport(int report, const QDate &day, const QList<ItemLine> &items);

// A model-1 text report: mode, date YYMMDD and report number in the header,
// data from line 4.
QByteArray TextReport(int report, const QDate &day, const QList<ItemLine> &items);

// A journal of a few CR LF lines.
QByteArray Journal(const QStringList &lines);

// Every file below folder, as sorted paths relative to it with "/".
QStringList FilesBelow(const QString &folder);

// The program state of an import test: a temporary program folder, the
// model, every option at its default, the log caught and a breathe hook.
class TImportTestEnv {
public:
    explicit TImportTestEnv(int model);
    ~TImportTestEnv();
    TImportTestEnv(const TImportTestEnv &) = delete;
    TImportTestEnv &operator=(const TImportTestEnv &) = delete;

    QString Home() const { return home.path(); }
    const QStringList &Log() const { return log; }
    // Called at every breath of a run (after each file and log line).
    std::function<void()> OnBreathe;

private:
    QTemporaryDir home;
    QStringList log;
};

} // namespace cardFixtures
