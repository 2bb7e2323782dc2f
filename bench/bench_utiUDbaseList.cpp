// The keyed list under a report table's load: EAN keys read, summed and stored once
// per figure, one list per day.
#include "common/utiUDbaseList.h"

#include <benchmark/benchmark.h>

#include <QLocale>
#include <QRandomGenerator>
#include <QStringList>

namespace {

QStringList EanKeys(int count)
{
    QRandomGenerator random(42);
    QStringList keys;
    for (int i = 0; i < count; ++i)
        keys << QString::number(5400000000000LL + random.bounded(99999999));
    return keys;
}

void SetFrenchLocale()
{
    QLocale::setDefault(QLocale(QStringLiteral("fr_BE")));
}

// Filling a day list with keys in random order: insertions dominate.
void FillInRandomOrder(benchmark::State &state)
{
    SetFrenchLocale();
    const QStringList keys = EanKeys(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TutiDbaseList list;
        for (const QString &key : keys)
            list.StoreSD(key, 1.5);
        benchmark::DoNotOptimize(list.Count());
    }
    state.SetItemsProcessed(state.iterations() * keys.size());
}
BENCHMARK(FillInRandomOrder)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

// A running sum on keys already stored: read, add, store.
void AddToExistingKeys(benchmark::State &state)
{
    SetFrenchLocale();
    const QStringList keys = EanKeys(static_cast<int>(state.range(0)));
    TutiDbaseList list;
    for (const QString &key : keys)
        list.StoreSD(key, 0);
    for (auto _ : state) {
        for (const QString &key : keys)
            list.StoreSD(key, list.GetSD(key, 0) + 2.25);
    }
    state.SetItemsProcessed(state.iterations() * keys.size());
}
BENCHMARK(AddToExistingKeys)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

// A month of EAN figures: 31 day lists of 20,000 keys each, filled and summed.
void MonthOfEanItems(benchmark::State &state)
{
    SetFrenchLocale();
    const QStringList keys = EanKeys(20000);
    for (auto _ : state) {
        for (int day = 0; day < 31; ++day) {
            TutiDbaseList list;
            for (const QString &key : keys)
                list.StoreSD(key, list.GetSD(key, 0) + 1);
            benchmark::DoNotOptimize(list.Count());
        }
    }
}
BENCHMARK(MonthOfEanItems)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
