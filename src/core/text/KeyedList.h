#pragma once
// The program's dictionary of text keys and text values, always sorted by key in the
// regional order, without regard to letter case unless asked; numbers are stored as
// their texts.
// The report tables write their rows in this order and call it once per figure, so a
// key's collation key is made once, when the key is stored.
#include <QCollator>
#include <QString>

#include <optional>
#include <vector>

namespace zolen {

class KeyedList {
public:
    explicit KeyedList(Qt::CaseSensitivity keyCase = Qt::CaseInsensitive);
    ~KeyedList();
    KeyedList(const KeyedList &) = delete;
    KeyedList &operator=(const KeyedList &) = delete;

    void clear();
    // Raises Error when the index is outside 0 .. count() - 1.
    void removeAt(int index);
    int count() const;
    // Index of the entry matching the key, -1 when none.
    int indexOf(const QString &key) const;

    // Replaces the value of a matching key (keeping the key text first stored) or inserts
    // a new entry in order. The value ends at its first NUL character. Always true.
    bool storeText(const QString &key, const QString &value);
    // The value as the general float text of the regional settings.
    bool storeNumber(const QString &key, double value);

    QString textOf(const QString &key, const QString &defaultValue) const;
    // The default when the key is absent or its value is not a number.
    double numberOf(const QString &key, double defaultValue) const;
    QString keyAt(int index, const QString &defaultValue) const;
    QString valueAt(int index, const QString &defaultValue) const;
    // A number kept beside an entry for the program's own bookkeeping (the report tables
    // number their row keys with it), no part of its texts: -1 until set, and outside
    // 0 .. count() - 1.
    int tagAt(int index) const;
    void setTagAt(int index, int tag);

private:
    struct Entry;
    // Position of the key, or where it would be inserted; found tells which.
    qsizetype locate(const QString &key, bool &found) const;
    QCollatorSortKey sortKeyOf(const QString &key) const;

    QCollator collator;
    bool foldsCase;
    // Owned; held through plain pointers so that an insertion moves a block of pointers.
    std::vector<Entry *> entries;
    // A figure is read and then stored under the same key: its collation key is kept.
    mutable QString lastProbe;
    mutable std::optional<QCollatorSortKey> lastProbeOrder;
};

} // namespace zolen
