// The translator's start-up: every key of a translation file read one call at
// a time, each call opening and scanning the file.
#include "settings/IniFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace zolen;

namespace {

QByteArray translationFileBytes(int entries)
{
    QByteArray text = "[Custom Resource Strings]\r\n";
    // The literal is split after \xe7 because a hex escape takes in every hex digit that follows
    // it, and the a of "ais" is one.
    for (int i = 0; i < entries; ++i)
        text += "scAuto" + QByteArray::number(i) + "=\"Texte fran\xe7" "ais " + QByteArray::number(i) + "\"\r\n";
    // Both language sections repeat the keys of the first, so a lookup has to tell the sections
    // apart; 1031 is never read here and only adds length.
    for (const char *language : {"2067", "1031"}) {
        text += QByteArray("[") + language + "]\r\n";
        for (int i = 0; i < entries; ++i)
            text += "scAuto" + QByteArray::number(i) + "=\"Vertaling " + QByteArray::number(i) + "\"\r\n";
    }
    return text;
}

void readEveryKeyOfTwoSections(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("Zolen_Tra.ini");
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(translationFileBytes(static_cast<int>(state.range(0)))) < 0) {
        state.SkipWithError("cannot write the translation file");
        return;
    }
    // Flushes the buffer of QFile, so that the reads below, which get the file by its path, find
    // all of it.
    out.close();
    for (auto _ : state) {
        for (const QString &section : {QStringLiteral("Custom Resource Strings"), QStringLiteral("2067")}) {
            QStringList keys;
            readIniSectionKeys(file, section, keys);
            for (const QString &key : keys)
                benchmark::DoNotOptimize(readIniText(file, section, key, QString()));
        }
    }
    // Counts the single key reads, not the two key listings: with 300 entries, 600 items per
    // iteration.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(readEveryKeyOfTwoSections)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond);

} // namespace
