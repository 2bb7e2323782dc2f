#pragma once
// The electronic journals of the store root: one file per register day, the day
// read from the file name by the register family's layout.
#include <QDate>
#include <QList>
#include <QString>

namespace zolen {

struct JournalEntry {
    QString name;    // file name without folder
    QString path;    // full path
    double date = 0; // day number of the day in the name, no time of day
};

class JournalList {
public:
    // Replaces the list by the journals directly in folder that the model's
    // family writes, newest first; names without a valid date are left out.
    void scan(const QString &folder, int model);
    int count() const { return static_cast<int>(entries.size()); }
    const JournalEntry &entry(int index) const { return entries.at(index); }
    // The entry of exactly that file name, else of that name in any letter case;
    // -1 when none.
    int indexOfName(const QString &name) const;

    // The day of a journal file name by the model's layout ("EJ" ddmmyy with
    // 2000 + year, or "J" ddmmyyyy); invalid when the name gives no date.
    static QDate dateOfName(const QString &name, int model);
    // The list text of a day: "DD-MM-YY ddd", with " hh:NN" for the models
    // whose register prints times; "?" for a day that cannot be shown.
    static QString itemText(double date, int model);

private:
    QList<JournalEntry> entries;
};

} // namespace zolen
