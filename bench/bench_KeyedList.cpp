// The keyed list under a report table's load: EAN keys read, summed and stored once
// per figure, one list per day.
#include "text/KeyedList.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QStringList>

#include <benchmark/benchmark.h>

using namespace zolen;

namespace {

QStringList eanKeys(int count)
{
    QRandomGenerator random(42);
    QStringList keys;
    for (int i = 0; i < count; ++i)
        keys << QString::number(5400000000000LL + random.bounded(99999999));
    return keys;
}

void setFrenchLocale()
{
    QLocale::setDefault(QLocale(QStringLiteral("fr_BE")));
}

// Filling a day list with keys in random order: insertions dominate.
void fillInRandomOrder(benchmark::State &state)
{
    setFrenchLocale();
    const QStringList keys = eanKeys(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        KeyedList list;
        for (const QString &key : keys)
            list.storeNumber(key, 1.5);
        benchmark::DoNotOptimize(list.count());
    }
    state.SetItemsProcessed(state.iterations() * keys.size());
}
BENCHMARK(fillInRandomOrder)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

// A running sum on keys already stored: read, add, store.
void addToExistingKeys(benchmark::State &state)
{
    setFrenchLocale();
    const QStringList keys = eanKeys(static_cast<int>(state.range(0)));
    KeyedList list;
    for (const QString &key : keys)
        list.storeNumber(key, 0);
    for (auto _ : state) {
        for (const QString &key : keys)
            list.storeNumber(key, list.numberOf(key, 0) + 2.25);
    }
    state.SetItemsProcessed(state.iterations() * keys.size());
}
BENCHMARK(addToExistingKeys)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

// A month of EAN figures: 31 day lists of 20,000 keys each, filled and summed.
void sumMonthOfEanItems(benchmark::State &state)
{
    setFrenchLocale();
    const QStringList keys = eanKeys(20000);
    for (auto _ : state) {
        for (int day = 0; day < 31; ++day) {
            KeyedList list;
            for (const QString &key : keys)
                list.storeNumber(key, list.numberOf(key, 0) + 1);
            benchmark::DoNotOptimize(list.count());
        }
    }
}
BENCHMARK(sumMonthOfEanItems)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
