#pragma once
// Index of the month folders (year\month) under a store or card root.
#include <QList>
#include <QString>
#include <QStringList>

namespace zolen {

struct StoreMonth {
    QString yearName;  // folder name as found, e.g. "2015"
    QString monthName; // folder name as found, e.g. "03"
    QString yearPath;  // full path, no trailing separator
    QString monthPath; // full path, no trailing separator
    QString key;       // yearName + "\" + monthName, as the finished-months file keeps it
    QString caption;   // "2015 mars": year and the regional month name
    int year = 0;      // 2010 .. 2060
    int month = 0;     // 1 .. 12
    double monthEnd = 0; // day number of the month's last moment (23:59:59.999)
};

using StoreMonthList = QList<StoreMonth>;

class StoreMonths {
public:
    // Replaces the index by the month folders under root, in listing order.
    // Names that are not years 2010-2060 and months 1-12 are skipped.
    void scan(const QString &root);
    int count() const { return dirs.size(); }
    StoreMonth monthAt(int index) const { return dirs.at(index); }
    // Index of the first record with that key or caption; 0 when there is none.
    int indexOfKey(const QString &key) const;
    int indexOfCaption(const QString &caption) const;
    // Index of the first folder of that year and month; -1 when there is none.
    int indexOfMonth(int year, int month) const;
    // Key at indexOfCaption; "" when the index is empty.
    QString keyOfCaption(const QString &caption) const;
    // Replaces list by the captions, newest month first.
    void fillCaptions(QStringList &list) const;
    // The keys in the order of fillCaptions, each once.
    QStringList keysNewestFirst() const;

private:
    StoreMonthList dirs;
};

} // namespace zolen
