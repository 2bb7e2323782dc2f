#pragma once
// Small flash-card trees of the three register families, written by tests
// into temporary folders.
#include "program/Progress.h"
#include "program/RunSettings.h"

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

// A spreadsheet register's workbook (models 5 and 7): the heading in A1, then the rows.
void writeRegisterWorkbook(const QString &path, const QString &heading, const QList<QStringList> &rows);

// Every file below folder, as sorted paths relative to it with "/".
QStringList filesBelow(const QString &folder);

// The program state of an import test: a temporary program folder, the settings
// of a run (the model, every option at its default), the log caught and a hook
// called at every step of a run.
class ImportTestEnvironment : private ProgressSink {
public:
    explicit ImportTestEnvironment(int model);
    ~ImportTestEnvironment() override;
    ImportTestEnvironment(const ImportTestEnvironment &) = delete;
    ImportTestEnvironment &operator=(const ImportTestEnvironment &) = delete;

    QString homeFolder() const { return home.path(); }
    RunSettings settings;
    const QStringList &logLines() const { return log; }
    // Called at every step of a run: each log line and each file of the files' bar.
    std::function<void()> onStep;

private:
    void startProgress(ProgressBar, const QString &, int) override {}
    void setProgressPosition(ProgressBar bar, int position) override;
    void endProgress(ProgressBar) override {}
    void step() const;

    QTemporaryDir home;
    QStringList log;
};

} // namespace cardFixtures

} // namespace zolen
