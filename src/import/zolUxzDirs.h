#pragma once
// Index of the month folders (year\month) under a store or card root.
#include <QList>
#include <QString>
#include <QStringList>

struct TxzDirsRecord {
    QString YearName;  // folder name as found, e.g. "2015"
    QString MonthName; // folder name as found, e.g. "03"
    QString YearPath;  // full path, no trailing separator
    QString MonthPath; // full path, no trailing separator
    QString Key;       // YearName + "\" + MonthName, as the finished-months file keeps it
    QString Caption;   // "2015 mars": year and the regional month name
    int Year = 0;      // 2010 .. 2060
    int Month = 0;     // 1 .. 12
    double MonthEnd = 0; // day number of the month's last moment (23:59:59.999)
};

using TxzDirsArray = QList<TxzDirsRecord>;

class TxzDirs {
public:
    // Replaces the index by the month folders under root, in listing order.
    // Names that are not years 2010-2060 and months 1-12 are skipped.
    void Scan(const QString &root);
    int Count() const { return dirs.size(); }
    TxzDirsRecord GetDir(int index) const { return dirs.at(index); }
    // Index of the first record with that key or caption; 0 when there is none.
    int IndexOfKey(const QString &key) const;
    int IndexOfCaption(const QString &caption) const;
    // Key at IndexOfCaption; "" when the index is empty.
    QString KeyOfCaption(const QString &caption) const;
    // Replaces list by the captions, newest month first.
    void FillCaptions(QStringList &list) const;
    // The keys in the order of FillCaptions, each once.
    QStringList KeysNewestFirst() const;

private:
    TxzDirsArray dirs;
};
