/*
 * Entries live on the heap, and a vector of pointers to them is kept sorted by collation key.
 * Keyed reads and stores all go through Locate, a binary search that gives the matching entry or
 * the place to insert one. Keys that collate as equal, such as Coca and COCA, share one entry.
 * Even const reads change the remembered probe, so concurrent reads of one list need a lock.
 */
#include "utiUDbaseList.h"

#include "common/utiUStrings.h"
#include "localisation/utiULocaTraduc.h"

#include <QLocale>
#include <memory>

// order must remain the collation key of key, as the vector is sorted by it; after insertion only
// value changes.
struct TutiDbaseList::Entry {
    QString key;
    QCollatorSortKey order;
    QString value;
};

namespace {

QString CutAtNul(const QString &value)
{
    const qsizetype nul = value.indexOf(QChar(0));
    return nul < 0 ? value : value.left(nul);
}

} // namespace

TutiDbaseList::TutiDbaseList() : collator(QLocale()), plainLocale(QLocale().language() == QLocale::C)
{
    // Set before any sort key is made: keys made under different settings cannot be compared with
    // each other.
    collator.setCaseSensitivity(Qt::CaseInsensitive);
}

TutiDbaseList::~TutiDbaseList()
{
    Clear();
}

QCollatorSortKey TutiDbaseList::OrderOf(const QString &key) const
{
    // Qt's collation keys of the C locale ignore the case setting: fold the case first.
    return collator.sortKey(plainLocale ? key.toCaseFolded() : key);
}

qsizetype TutiDbaseList::Locate(const QString &key, bool &found) const
{
    // The remembered key is compared letter for letter, so COCA after Coca makes a new collation
    // key. The optional is empty until the first probe, which keeps an empty first key from
    // passing as already remembered.
    if (!lastProbeOrder || lastProbe != key) {
        lastProbeOrder = OrderOf(key);
        lastProbe = key;
    }
    const QCollatorSortKey &order = *lastProbeOrder;
    qsizetype low = 0;
    qsizetype high = static_cast<qsizetype>(entries.size());
    // Entries before low sort before the key, those from high on do not. Looking for D among A, C,
    // E: middle 1 (C) moves low to 2, middle 2 (E) moves high to 2, and D belongs at 2, before E.
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (entries[middle]->order.compare(order) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    found = low < static_cast<qsizetype>(entries.size()) && entries[low]->order.compare(order) == 0;
    return low;
}

void TutiDbaseList::Clear()
{
    for (Entry *entry : entries)
        delete entry;
    entries.clear();
}

void TutiDbaseList::Delete(int index)
{
    if (index < 0 || index >= Count())
        throw EZolError(Format(Translate("Index de liste hors limites (%d)"), {index}));
    delete entries[index];
    entries.erase(entries.begin() + index);
}

int TutiDbaseList::Count() const
{
    return static_cast<int>(entries.size());
}

int TutiDbaseList::IndexOf(const QString &key) const
{
    bool found = false;
    const qsizetype at = Locate(key, found);
    return found ? static_cast<int>(at) : -1;
}

bool TutiDbaseList::StoreSS(const QString &key, const QString &value)
{
    bool found = false;
    const qsizetype at = Locate(key, found);
    if (found) {
        entries[at]->value = CutAtNul(value);
    } else {
        // Locate has just set lastProbeOrder for this very key, so it is filled and can be copied.
        auto entry = std::make_unique<Entry>(Entry{key, *lastProbeOrder, CutAtNul(value)});
        entries.insert(entries.begin() + at, entry.get());
        // Given up only after the insertion: if that throws, the unique_ptr still frees the entry.
        entry.release();
    }
    return true;
}

bool TutiDbaseList::StoreSD(const QString &key, double value)
{
    return StoreSS(key, GeneralFloatText(value));
}

QString TutiDbaseList::GetSS(const QString &key, const QString &defaultValue) const
{
    bool found = false;
    const qsizetype at = Locate(key, found);
    return found ? entries[at]->value : defaultValue;
}

double TutiDbaseList::GetSD(const QString &key, double defaultValue) const
{
    bool found = false;
    const qsizetype at = Locate(key, found);
    double value = defaultValue;
    if (found && TryLocaleTextToFloat(entries[at]->value, value))
        return value;
    // Returns the default itself, since the failed conversion may have changed value.
    return defaultValue;
}

QString TutiDbaseList::GetStoredKey(int index, const QString &defaultValue) const
{
    // Unlike Delete, an index out of range gives the default instead of raising an error.
    return index >= 0 && index < Count() ? entries[index]->key : defaultValue;
}

QString TutiDbaseList::GetStoredString(int index, const QString &defaultValue) const
{
    return index >= 0 && index < Count() ? entries[index]->value : defaultValue;
}
