// The translation file on any bytes, and the formatter over whatever it translates to: a
// translation is used only when it carries the directives of its French text, formats are
// filled without reaching beyond their arguments, and new texts are appended at close.
// Input: the file up to the first NUL byte, then texts parted by NUL bytes.
#include "localisation/Translator.h"

#include "FuzzSupport.h"

#include "settings/IniFile.h"
#include "text/TextFiles.h"
#include "text/TextHelpers.h"
#include "text/Translate.h"

using namespace zolen;
using namespace zolen::fuzz;

namespace {

// Texts of the program that carry directives, besides the fuzzed ones.
const char *const programTexts[] = {
    "Impossible de lire le fichier %s",
    "Zolen a trouvé des données du %s au %s",
    "La feuille %s a plus de %d colonnes: le format .xls ne peut pas l'enregistrer.",
    "%d fichiers ont été copiés",
    "Erreur",
};

void requireFormatted(const QString &format)
{
    const QString filled = fillFormat(format, {QStringLiteral("abc"), 42, QStringLiteral("%s%d")});
    require(filled.size() <= format.size() + 16, "a format grows only by its arguments");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString file = fuzzHome() + QStringLiteral("/Zolen_Tra.ini");
    FuzzInput input(data, size);
    const quint8 choice = input.byte();
    writeBytes(file, input.takeUntil('\0'));

    translator.closeTranslations();
    translator.newEntries.clear();
    translator.knownKeys.clear();
    translator.currentLanguage = choice & 1 ? dutchLanguage : germanLanguage;
    translator.loadTranslationFile(file, false, QString());

    QStringList texts;
    for (const char *text : programTexts)
        texts << QString::fromUtf8(text);
    while (!input.atEnd() && texts.size() < 40)
        texts << ansiToText(input.takeUntil('\0'));
    for (const QString &text : texts) {
        const QString source = trimControls(text);
        const QString shown = translate(text);
        require(shown == source || Translator::haveSamePlaceholders(source, shown),
                "a translation keeps the directives of its text");
        requireFormatted(shown);
        requireFormatted(text);
    }
    if (choice & 2) {
        QList<std::pair<QString, QString>> collected;
        for (int i = 0; i < translator.newEntries.count(); ++i)
            collected.append({translator.newEntries.keyAt(i, QString()), translator.newEntries.valueAt(i, QString())});
        translator.saveNewTexts();
        for (const auto &[key, text] : collected) {
            if (text.contains(u'\n') || text.contains(u'\r'))
                continue;
            require(readIniText(file, sourceTextsSection, key, QString()) == ansiToText(textToAnsi(text)).left(2047),
                    "a new text is appended under its own key");
        }
    }
    return 0;
}
