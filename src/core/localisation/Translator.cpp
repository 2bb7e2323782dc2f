#include "Translator.h"

#include "settings/IniFile.h"
#include "text/ProgramFolder.h"
#include "text/ScreenHooks.h"
#include "text/TextHelpers.h"
#include "text/Translate.h"
#include "text/Windows1252.h"

#include <QFile>
#include <QFileInfo>

namespace zolen {

Translator translator;

namespace {

// What translate() of every layer looks up, once the translator is active.
QString translateWithTranslator(const QString &text)
{
    if (!translator.active)
        return text;
    return translator.lookUp(trimControls(text));
}

const bool translationHookInstalled = (setTranslationHook(&translateWithTranslator), true);

const QString makerSection = QStringLiteral("UTI");
const QString languageKey = QStringLiteral("LANG");
const QString autoKeyPrefix = QStringLiteral("scAuto");
constexpr int firstAutoNumber = 100;

struct LanguageInfo {
    qint32 id;
    const char *name;
    const char *code;
};

const LanguageInfo languages[] = {
    {frenchLanguage, "Français", "FR"},
    {dutchLanguage, "Nederlands", "NL"},
    {germanLanguage, "Deutsch", "DE"},
};

// The %-sequences of a text in order, "%%" left out: "%d de %s" gives "%d%s".
QString directivesOf(const QString &text)
{
    QString found;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'%')
            continue;
        if (i + 1 < text.size() && text[i + 1] == u'%') {
            ++i;
            continue;
        }
        found += text.mid(i, 2);
        ++i;
    }
    return found;
}

// The file collected texts go to: the user's copy, made from the file read when
// missing, with write rights whatever those of the installed original; empty when
// it cannot be made.
QString writableTranslationFile(const QString &readFile, const QString &userFile)
{
    if (userFile.isEmpty() || userFile == readFile)
        return readFile;
    if (QFileInfo::exists(userFile))
        return userFile;
    const bool copied = QFile::copy(readFile, userFile)
                        && QFile::setPermissions(userFile, QFile::permissions(userFile) | QFile::WriteOwner);
    return copied ? userFile : QString();
}

} // namespace

void Translator::loadTranslationFile(const QString &file, bool ask, const QString &caption)
{
    fileName = file;
    try {
        determineLanguage(ask, caption);
        active = currentLanguage != frenchLanguage;
        loadTables();
    } catch (...) {
        active = false;
    }
}

void Translator::determineLanguage(bool ask, const QString &caption)
{
    if (currentLanguage != 0)
        return;
    currentLanguage = readIniInt(makerIniFile(), makerSection, languageKey, 0);
    if (currentLanguage != 0)
        return;
    currentLanguage = readSettingInt(languageKey, 0);
    if (currentLanguage == 0)
        currentLanguage = ask ? chooseLanguage(caption) : frenchLanguage;
    storeLanguage(currentLanguage);
}

void Translator::loadStoredLanguage(const QString &file)
{
    fileName = file;
    try {
        currentLanguage = readIniInt(makerIniFile(), makerSection, languageKey, 0);
        if (currentLanguage == 0)
            currentLanguage = readSettingInt(languageKey, frenchLanguage);
        active = currentLanguage != frenchLanguage;
        loadTables();
    } catch (...) {
        active = false;
    }
}

qint32 Translator::chooseLanguage(const QString &caption)
{
    QStringList texts;
    QList<int> values;
    if (offerGerman) {
        texts << QStringLiteral("Wählen Sie Ihre Sprache");
        values << germanLanguage;
    }
    if (offerDutch) {
        texts << QStringLiteral("Kies uw taal");
        values << dutchLanguage;
    }
    if (offerFrench) {
        texts << QStringLiteral("Choississez votre langue");
        values << frenchLanguage;
    }
    return chooser ? chooser(caption, texts, values) : 0;
}

void Translator::changeLanguage(const QString &caption)
{
    setLanguage(chooseLanguage(caption));
    storeLanguage(currentLanguage);
}

void Translator::setLanguage(qint32 language)
{
    const std::lock_guard<std::recursive_mutex> guard(lock);
    currentLanguage = language;
    try {
        loadTables();
    } catch (...) {
    }
}

void Translator::storeLanguage(qint32 language)
{
    writeIniInt(makerIniFile(), makerSection, languageKey, language);
}

void Translator::loadTables()
{
    sourceKeys.clear();
    translations.clear();
    if (!active)
        return;
    if (!QFileInfo(fileName).isFile()) {
        active = false;
        beep();
        return;
    }
    try {
        QStringList keys;
        readIniSectionKeys(fileName, sourceTextsSection, keys);
        for (const QString &key : keys) {
            sourceKeys.storeText(readIniText(fileName, sourceTextsSection, key, QString()), key);
            knownKeys.append(key);
        }
        const QString languageSection = QString::number(currentLanguage);
        readIniSectionKeys(fileName, languageSection, keys);
        for (const QString &key : keys)
            translations.storeText(key, readIniText(fileName, languageSection, key, QString()));
    } catch (...) {
        // What was read until then stays in use.
    }
}

QString Translator::lookUp(const QString &text)
{
    const std::lock_guard<std::recursive_mutex> guard(lock);
    if (!active || text.isEmpty())
        return text;
    try {
        QString result = text;
        const int index = sourceKeys.indexOf(text);
        if (index >= 0) {
            result = translations.textOf(sourceKeys.valueAt(index, QString()), text);
        } else {
            // The key list of a long file is cut short: a key it left out is still taken,
            // or saving would attach this text to another one's translations.
            const auto taken = [this](const QString &key) {
                if (knownKeys.contains(key, Qt::CaseInsensitive))
                    return true;
                if (!hasIniKey(fileName, sourceTextsSection, key))
                    return false;
                knownKeys.append(key);
                return true;
            };
            int number = firstAutoNumber;
            while (taken(autoKeyPrefix + QString::number(number)))
                ++number;
            const QString key = autoKeyPrefix + QString::number(number);
            knownKeys.append(key);
            newEntries.storeText(key, text);
            sourceKeys.storeText(text, key);
        }
        // A translation may only carry the directives of its source, in the same order,
        // so that no formatter can treat it differently from the program's own text.
        if (!haveSamePlaceholders(text, result) || directivesOf(result) != directivesOf(text))
            return text;
        return result;
    } catch (...) {
        return text;
    }
}

bool Translator::haveSamePlaceholders(const QString &source, const QString &candidate)
{
    if (candidate.isEmpty())
        return false;
    for (const QString &placeholder : {QStringLiteral("%s"), QStringLiteral("%d")}) {
        if (countOccurrences(candidate, placeholder) != countOccurrences(source, placeholder))
            return false;
    }
    return true;
}

void Translator::saveNewTexts()
{
    if (newEntries.count() == 0)
        return;
    // Without a file to write to, the texts of this run are not kept.
    const QString target = writableTranslationFile(fileName, userFileName);
    if (target.isEmpty()) {
        newEntries.clear();
        return;
    }
    fileName = target;
    try {
        for (int i = 0; i < newEntries.count(); ++i) {
            const QString text = newEntries.valueAt(i, QString());
            // One line per entry: a text with a line break cannot be stored. Nor can
            // one that Windows-1252 cannot hold: it would come back as another text
            // and be collected again at every start.
            if (text.contains(u'\n') || text.contains(u'\r') || !zolen::fitsWindows1252(text))
                continue;
            writeIniText(fileName, sourceTextsSection, newEntries.keyAt(i, QString()),
                            u'"' + text + u'"');
        }
    } catch (...) {
        // The texts of this run are not kept.
    }
    newEntries.clear();
}

void Translator::closeTranslations()
{
    active = false;
    sourceKeys.clear();
    translations.clear();
    fileName.clear();
}

QString Translator::languageName(qint32 language)
{
    for (const LanguageInfo &info : languages) {
        if (info.id == language)
            return QString::fromUtf8(info.name);
    }
    return QStringLiteral("Pas de langue");
}

QString Translator::languageCode(qint32 language)
{
    for (const LanguageInfo &info : languages) {
        if (info.id == language)
            return QString::fromUtf8(info.code);
    }
    return QStringLiteral("FR");
}

QString Translator::currentLanguageCode() const
{
    return languageCode(currentLanguage);
}

} // namespace zolen
