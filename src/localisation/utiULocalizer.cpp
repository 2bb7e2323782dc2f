/*
 * Settles the user's language, loads the translation file and turns source texts into
 * translations. A lookup takes two steps: SourceKeys leads from the text to its entry key,
 * Translations from that key to the translated text. An unknown text gets a new key and waits in
 * NewEntries until SaveNewTexts writes it to the file. That must happen before CloseTranslations,
 * which forgets the file name. When a translation is absent or does not fit, the source text is
 * shown.
 */
#include "utiULocalizer.h"

#include "app/utiUglobal.h"
#include "common/utiUStrings.h"
#include "settings/utiUIniFiles.h"

#include <QFileInfo>

TutiLocalizer Localizer;

namespace {

const QString MakerSection = QStringLiteral("UTI");
const QString LanguageKey = QStringLiteral("LANG");
const QString AutoKeyPrefix = QStringLiteral("scAuto");
constexpr int FirstAutoNumber = 100;

struct LanguageInfo {
    qint32 id;
    const char *name;
    const char *code;
};

const LanguageInfo Languages[] = {
    {LangFrench, "Français", "FR"},
    {LangDutch, "Nederlands", "NL"},
    {LangGerman, "Deutsch", "DE"},
};

// The %-sequences of a text in order, "%%" left out: "%d de %s" gives "%d%s".
QString Directives(const QString &text)
{
    QString found;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'%')
            continue;
        // Both characters are skipped, so the second "%" cannot start a sequence: "100%%d" gives
        // "", not "%d".
        if (i + 1 < text.size() && text[i + 1] == u'%') {
            ++i;
            continue;
        }
        // mid stops at the end of the text, so a lone final "%" counts as a sequence of its own.
        found += text.mid(i, 2);
        ++i;
    }
    return found;
}

} // namespace

void TutiLocalizer::LoadTranslationFile(const QString &fileName, bool ask, const QString &caption)
{
    FileName = fileName;
    try {
        DetermineLanguage(ask, caption);
        // The source texts are French already, so that language needs no tables. Active must be
        // set before LoadTables, which loads nothing while it is false.
        Active = Language != LangFrench;
        LoadTables();
    } catch (...) {
        Active = false;
    }
}

void TutiLocalizer::DetermineLanguage(bool ask, const QString &caption)
{
    // The first non-zero answer wins: a language already set, the maker's file, the second
    // setting, then the chooser or French. What the last two give is stored in the maker's file,
    // where the next run finds it first. 0 counts as not set throughout.
    if (Language != 0)
        return;
    Language = IniFileReadInt(MakerIniPath(), MakerSection, LanguageKey, 0);
    if (Language != 0)
        return;
    Language = IniReadInt(LanguageKey, 0);
    if (Language == 0)
        Language = ask ? ChooseLanguage(caption) : LangFrench;
    StoreLanguage(Language);
}

qint32 TutiLocalizer::ChooseLanguage(const QString &caption)
{
    // The two lists run in parallel: each text is added together with the value its entry returns.
    QStringList texts;
    QList<int> values;
    if (OfferGerman) {
        texts << QStringLiteral("Wählen Sie Ihre Sprache");
        values << LangGerman;
    }
    if (OfferDutch) {
        texts << QStringLiteral("Kies uw taal");
        values << LangDutch;
    }
    if (OfferFrench) {
        texts << QStringLiteral("Choississez votre langue");
        values << LangFrench;
    }
    return Chooser ? Chooser(caption, texts, values) : 0;
}

void TutiLocalizer::ChangeLanguage(const QString &caption)
{
    SetLanguage(ChooseLanguage(caption));
    StoreLanguage(Language);
}

void TutiLocalizer::SetLanguage(qint32 language)
{
    Language = language;
    try {
        LoadTables();
    } catch (...) {
    }
}

void TutiLocalizer::StoreLanguage(qint32 language)
{
    IniFileWriteInt(MakerIniPath(), MakerSection, LanguageKey, language);
}

void TutiLocalizer::LoadTables()
{
    // Cleared before the test of Active, so that switching off leaves no old entries behind.
    SourceKeys.Clear();
    Translations.Clear();
    if (!Active)
        return;
    if (!QFileInfo(FileName).isFile()) {
        Active = false;
        Beep();
        return;
    }
    try {
        QStringList keys;
        IniSectionKeys(FileName, SourceSection, keys);
        for (const QString &key : keys) {
            // Stored with the text as key, the reverse of the file, because Lookup starts from the
            // text: the entry scAuto100=Ouvrir is found under "Ouvrir".
            SourceKeys.StoreSS(IniFileReadStr(FileName, SourceSection, key, QString()), key);
            KnownKeys.append(key);
        }
        // The section is named after the language number, "2067" for Dutch.
        const QString languageSection = QString::number(Language);
        IniSectionKeys(FileName, languageSection, keys);
        for (const QString &key : keys)
            Translations.StoreSS(key, IniFileReadStr(FileName, languageSection, key, QString()));
    } catch (...) {
        // What was read until then stays in use.
    }
}

QString TutiLocalizer::Lookup(const QString &text)
{
    if (!Active || text.isEmpty())
        return text;
    try {
        QString result = text;
        const int index = SourceKeys.IndexOf(text);
        if (index >= 0) {
            // A key without a translation gives the text itself.
            result = Translations.GetSS(SourceKeys.GetStoredString(index, QString()), text);
        } else {
            // Takes the first free number from 100 up: with scAuto100 and scAuto101 known, the
            // text gets scAuto102.
            int number = FirstAutoNumber;
            while (KnownKeys.contains(AutoKeyPrefix + QString::number(number), Qt::CaseInsensitive))
                ++number;
            const QString key = AutoKeyPrefix + QString::number(number);
            KnownKeys.append(key);
            NewEntries.StoreSS(key, text);
            // With the text now in SourceKeys, its next lookup takes the branch above, so it is
            // collected only once.
            SourceKeys.StoreSS(text, key);
        }
        // A translation may only carry the directives of its source, in the same order,
        // so that no formatter can treat it differently from the program's own text.
        if (!SamePlaceholders(text, result) || Directives(result) != Directives(text))
            return text;
        return result;
    } catch (...) {
        return text;
    }
}

bool TutiLocalizer::SamePlaceholders(const QString &source, const QString &candidate)
{
    // An entry still to be completed would otherwise blank the text on screen.
    if (candidate.isEmpty())
        return false;
    for (const QString &placeholder : {QStringLiteral("%s"), QStringLiteral("%d")}) {
        // Compares counts only: "%s van %d" passes for "%d de %s". The comparison of Directives in
        // Lookup is what rejects the changed order.
        if (CountOccurrences(candidate, placeholder) != CountOccurrences(source, placeholder))
            return false;
    }
    return true;
}

void TutiLocalizer::SaveNewTexts()
{
    if (NewEntries.Count() == 0)
        return;
    try {
        for (int i = 0; i < NewEntries.Count(); ++i) {
            const QString text = NewEntries.GetStoredString(i, QString());
            // One line per entry: a text with a line break cannot be stored.
            if (text.contains(u'\n') || text.contains(u'\r'))
                continue;
            IniFileWriteStr(FileName, SourceSection, NewEntries.GetStoredKey(i, QString()),
                            u'"' + text + u'"');
        }
    } catch (...) {
        // The texts of this run are not kept.
    }
    // Emptied after a failure too, so a later call does not try these texts again.
    NewEntries.Clear();
}

void TutiLocalizer::CloseTranslations()
{
    // Language stays set: CurrentLanguageCode still answers, and a later load does not ask again.
    Active = false;
    SourceKeys.Clear();
    Translations.Clear();
    FileName.clear();
}

QString TutiLocalizer::LanguageName(qint32 language)
{
    for (const LanguageInfo &info : Languages) {
        if (info.id == language)
            return QString::fromUtf8(info.name);
    }
    return QStringLiteral("Pas de langue");
}

QString TutiLocalizer::LanguageCode(qint32 language)
{
    for (const LanguageInfo &info : Languages) {
        if (info.id == language)
            return QString::fromUtf8(info.code);
    }
    // An unknown number, 0 included, counts as French here, while LanguageName says there is no
    // language.
    return QStringLiteral("FR");
}

QString TutiLocalizer::CurrentLanguageCode() const
{
    return LanguageCode(Language);
}
