/*
 * Keeps key and value texts sorted by the collation order of the current locale, with one entry
 * per key. Every access by key goes through locate, a binary search that yields either the entry
 * or the place to insert it. The list owns its entries through plain pointers, freed in removeAt
 * and clear. Even const lookups update the remembered last key, and an insertion or removal shifts
 * the indexes after it.
 */
#include "KeyedList.h"

#include "TextHelpers.h"

#include "text/Translate.h"

#include <QLocale>

#include <memory>

namespace zolen {

struct KeyedList::Entry {
    QString key;
    // Computed once on insertion, so a search compares ready-made sort keys.
    QCollatorSortKey order;
    QString value;
    int tag = -1;
};

namespace {

QString cutAtNul(const QString &value)
{
    const qsizetype nul = value.indexOf(QChar(0));
    return nul < 0 ? value : value.left(nul);
}

} // namespace

// Qt's collation keys of the C locale ignore the case setting: there the case is folded first.
KeyedList::KeyedList(Qt::CaseSensitivity keyCase)
    : collator(QLocale()), foldsCase(keyCase == Qt::CaseInsensitive && QLocale().language() == QLocale::C)
{
    collator.setCaseSensitivity(keyCase);
}

KeyedList::~KeyedList()
{
    clear();
}

QCollatorSortKey KeyedList::sortKeyOf(const QString &key) const
{
    return collator.sortKey(foldsCase ? key.toCaseFolded() : key);
}

// When found is false, the result is the index at which inserting keeps the order.
qsizetype KeyedList::locate(const QString &key, bool &found) const
{
    // Repeated calls with the same key reuse its sort key; storeText also takes it from here for a
    // new entry.
    if (!lastProbeOrder || lastProbe != key) {
        lastProbeOrder = sortKeyOf(key);
        lastProbe = key;
    }
    const QCollatorSortKey &order = *lastProbeOrder;
    qsizetype low = 0;
    qsizetype high = static_cast<qsizetype>(entries.size());
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (entries[middle]->order.compare(order) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    // Equality is that of the collator, so differently spelled keys can share an entry.
    found = low < static_cast<qsizetype>(entries.size()) && entries[low]->order.compare(order) == 0;
    return low;
}

void KeyedList::clear()
{
    for (Entry *entry : entries)
        delete entry;
    entries.clear();
}

void KeyedList::removeAt(int index)
{
    // Throws, whereas keyAt, valueAt and tagAt answer a bad index with a default.
    if (index < 0 || index >= count())
        throw Error(fillFormat(translate("Index de liste hors limites (%d)"), {index}));
    delete entries[index];
    entries.erase(entries.begin() + index);
}

int KeyedList::count() const
{
    return static_cast<int>(entries.size());
}

int KeyedList::indexOf(const QString &key) const
{
    bool found = false;
    const qsizetype at = locate(key, found);
    return found ? static_cast<int>(at) : -1;
}

bool KeyedList::storeText(const QString &key, const QString &value)
{
    bool found = false;
    const qsizetype at = locate(key, found);
    if (found) {
        // The entry keeps its first key spelling and its tag.
        entries[at]->value = cutAtNul(value);
    } else {
        // The unique_ptr frees the entry if the insertion throws; release comes only once the list
        // holds it.
        auto entry = std::make_unique<Entry>(Entry{key, *lastProbeOrder, cutAtNul(value)});
        entries.insert(entries.begin() + at, entry.get());
        entry.release();
    }
    return true;
}

bool KeyedList::storeNumber(const QString &key, double value)
{
    return storeText(key, generalFloatText(value));
}

QString KeyedList::textOf(const QString &key, const QString &defaultValue) const
{
    bool found = false;
    const qsizetype at = locate(key, found);
    return found ? entries[at]->value : defaultValue;
}

double KeyedList::numberOf(const QString &key, double defaultValue) const
{
    bool found = false;
    const qsizetype at = locate(key, found);
    double value = defaultValue;
    if (found && tryLocaleTextToFloat(entries[at]->value, value))
        return value;
    // Not value, so nothing depends on what a failed conversion leaves there.
    return defaultValue;
}

QString KeyedList::keyAt(int index, const QString &defaultValue) const
{
    return index >= 0 && index < count() ? entries[index]->key : defaultValue;
}

QString KeyedList::valueAt(int index, const QString &defaultValue) const
{
    return index >= 0 && index < count() ? entries[index]->value : defaultValue;
}

int KeyedList::tagAt(int index) const
{
    return index >= 0 && index < count() ? entries[index]->tag : -1;
}

void KeyedList::setTagAt(int index, int tag)
{
    if (index >= 0 && index < count())
        entries[index]->tag = tag;
}

} // namespace zolen
