#include "XlsWriter.h"

#include "text/TextHelpers.h"
#include "text/Translate.h"
#include "CompoundFile.h"
#include "WorkbookGlobals.h"
#include "SheetStream.h"

#include <QSaveFile>
#include <QSet>
#include <algorithm>

namespace zolen {

namespace {

constexpr int maxSheetNameLength = 31;

// Names Excel accepts: 1 to 31 characters, none of : \ / ? * [ ], no quote at either end,
// and no two alike regardless of case.
void checkSheetNames(const QStringList &captions)
{
    QSet<QString> seen;
    for (const QString &caption : captions) {
        const bool forbidden = caption.isEmpty() || caption.size() > maxSheetNameLength
            || std::any_of(caption.begin(), caption.end(), [](QChar c) { return QStringView(u":\\/?*[]").contains(c); })
            || caption.startsWith(QLatin1Char('\'')) || caption.endsWith(QLatin1Char('\''));
        if (forbidden)
            throw Error(fillFormat(translate("Nom de feuille refusé par le format .xls: \"%s\" (1 à 31 caractères, sans : \\ / ? * [ ])."),
                                   {caption}));
        const QString folded = caption.toCaseFolded();
        if (seen.contains(folded))
            throw Error(fillFormat(translate("Deux feuilles portent le nom \"%s\": le format .xls exige des noms différents."),
                                   {caption}));
        seen.insert(folded);
    }
}

} // namespace

void writeWorkbook(const Workbook &book, QIODevice &device)
{
    if (sheetCountOf(book) == 0)
        throw Error(translate("Le classeur ne contient aucune feuille à enregistrer."));
    QStringList captions;
    for (int i = 0; i < sheetCountOf(book); ++i)
        captions << captionOf(sheetAt(book, i));
    checkSheetNames(captions);

    // Sheets laid out first: their sizes place them behind the globals, which hold the
    // strings they use. Then each is written through a small buffer straight to the file.
    SharedStringTable strings;
    std::vector<SheetLayout> layouts;
    std::vector<qsizetype> sheetSizes;
    qint64 contentSize = 0;
    for (int i = 0; i < sheetCountOf(book); ++i) {
        layouts.push_back(layOutSheet(sheetAt(book, i), strings));
        sheetSizes.push_back(layouts.back().size);
        contentSize += layouts.back().size;
    }
    const QByteArray globals = writeGlobals(captions, sheetSizes, strings);
    contentSize += globals.size();
    writeCompoundFile(device, contentSize, [&](const StreamWriter &write) {
        write(globals);
        RecordStream stream(1 << 18, write);
        for (int i = 0; i < sheetCountOf(book); ++i)
            writeSheetStream(sheetAt(book, i), layouts[i], strings, i == 0, stream);
        stream.finish();
    });
}

void saveWorkbook(const Workbook &book, const QString &path)
{
    // Unbuffered: a buffered save file ignores a failing final flush and commits a
    // truncated workbook over the good one. The writer sends a few large blocks anyway.
    QSaveFile file(path);
    try {
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            throw Error(fillFormat(translate("Impossible de créer le fichier %s: %s"), {path, file.errorString()}));
        writeWorkbook(book, file);
    } catch (...) {
        file.cancelWriting();
        throw;
    }
    if (!file.commit())
        throw Error(fillFormat(translate("Impossible d'enregistrer le fichier %s: %s"), {path, file.errorString()}));
}

} // namespace zolen
