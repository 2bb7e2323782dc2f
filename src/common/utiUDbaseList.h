#pragma once
// The program's dictionary of text keys and text values, always sorted by key in the
// regional order without regard to letter case; numbers are stored as their texts.
// The report tables write their rows in this order and call it once per figure, so a
// key's collation key is made once, when the key is stored.
#include <QCollator>
#include <QString>
#include <optional>
#include <vector>

class TutiDbaseList {
public:
    TutiDbaseList();
    ~TutiDbaseList();
    TutiDbaseList(const TutiDbaseList &) = delete;
    TutiDbaseList &operator=(const TutiDbaseList &) = delete;

    void Clear();
    // Raises EZolError when the index is outside 0 .. Count() - 1.
    void Delete(int index);
    int Count() const;
    // Index of the entry matching the key, -1 when none.
    int IndexOf(const QString &key) const;

    // Replaces the value of a matching key (keeping the key text first stored) or inserts
    // a new entry in order. The value ends at its first NUL character. Always true.
    bool StoreSS(const QString &key, const QString &value);
    // The value as the general float text of the regional settings.
    bool StoreSD(const QString &key, double value);

    QString GetSS(const QString &key, const QString &defaultValue) const;
    // The default when the key is absent or its value is not a number.
    double GetSD(const QString &key, double defaultValue) const;
    QString GetStoredKey(int index, const QString &defaultValue) const;
    QString GetStoredString(int index, const QString &defaultValue) const;

private:
    struct Entry;
    // Position of the key, or where it would be inserted; found tells which.
    qsizetype Locate(const QString &key, bool &found) const;
    QCollatorSortKey OrderOf(const QString &key) const;

    QCollator collator;
    bool plainLocale;
    // Owned; held through plain pointers so that an insertion moves a block of pointers.
    std::vector<Entry *> entries;
    // A figure is read and then stored under the same key: its collation key is kept.
    mutable QString lastProbe;
    mutable std::optional<QCollatorSortKey> lastProbeOrder;
};
