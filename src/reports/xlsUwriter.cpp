#include "xlsUwriter.h"

#include "common/utiUStrings.h"
#include "localisation/utiULocaTraduc.h"
#include "xlsUcompoundFile.h"
#include "xlsUglobals.h"
#include "xlsUsheet.h"

#include <QSaveFile>
#include <QSet>
#include <algorithm>

namespace {

constexpr int MaxSheetNameLength = 31;

// Names Excel accepts: 1 to 31 characters, none of : \ / ? * [ ], no quote at either end,
// and no two alike regardless of case.
void checkSheetNames(const QStringList &captions)
{
    QSet<QString> seen;
    for (const QString &caption : captions) {
        const bool forbidden = caption.isEmpty() || caption.size() > MaxSheetNameLength
            || std::any_of(caption.begin(), caption.end(), [](QChar c) { return QStringView(u":\\/?*[]").contains(c); })
            || caption.startsWith(QLatin1Char('\'')) || caption.endsWith(QLatin1Char('\''));
        if (forbidden)
            throw EZolError(Format(Translate("Nom de feuille refusé par le format .xls: \"%s\" (1 à 31 caractères, sans : \\ / ? * [ ])."),
                                   {caption}));
        const QString folded = caption.toCaseFolded();
        if (seen.contains(folded))
            throw EZolError(Format(Translate("Deux feuilles portent le nom \"%s\": le format .xls exige des noms différents."),
                                   {caption}));
        seen.insert(folded);
    }
}

} // namespace

void WriteXlsWorkbook(const Workbook &book, QIODevice &device)
{
    if (BookPageCount(book) == 0)
        throw EZolError(Translate("Le classeur ne contient aucune feuille à enregistrer."));
    QStringList captions;
    for (int i = 0; i < BookPageCount(book); ++i)
        captions << SheetCaption(BookSheet(book, i));
    checkSheetNames(captions);

    // Sheets first: their sizes place them behind the globals, which hold the strings they use.
    XlsStringTable strings;
    std::vector<QByteArray> parts(1);
    std::vector<qsizetype> sheetSizes;
    for (int i = 0; i < BookPageCount(book); ++i) {
        parts.push_back(WriteXlsSheet(BookSheet(book, i), strings, i == 0));
        sheetSizes.push_back(parts.back().size());
    }
    parts[0] = WriteXlsGlobals(captions, sheetSizes, strings);
    WriteXlsCompoundFile(device, parts);
}

void BookSaveToFile(const Workbook &book, const QString &path)
{
    // Unbuffered: a buffered save file ignores a failing final flush and commits a
    // truncated workbook over the good one. The writer sends a few large blocks anyway.
    QSaveFile file(path);
    try {
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            throw EZolError(Format(Translate("Impossible de créer le fichier %s: %s"), {path, file.errorString()}));
        WriteXlsWorkbook(book, file);
    } catch (...) {
        file.cancelWriting();
        throw;
    }
    if (!file.commit())
        throw EZolError(Format(Translate("Impossible d'enregistrer le fichier %s: %s"), {path, file.errorString()}));
}
