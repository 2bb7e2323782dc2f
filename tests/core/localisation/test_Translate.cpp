/*
 * Checks translate() against the global translator, then the shipped translation table against
 * itself and the program's sources. The first tests share that global object, so the fixture must
 * leave it inactive again for the French test to hold. The tests of the shipped file load
 * translators of their own. They rely on an unknown text being added to newEntries when it is
 * looked up: a count that stays the same shows that the text is in the table.
 */
#include "text/Translate.h"

#include "localisation/Translator.h"
#include "settings/IniFile.h"
#include "text/TextHelpers.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace zolen;

namespace {

const QString shippedFile = QStringLiteral(ZOLEN_SOURCE_DIR "/data/Zolen_Tra.ini");

// The global translator, switched on with a small table, and reset afterwards.
class ActiveTranslator : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set by hand because no file is loaded. A lookup passes through two tables: "- Non lu"
        // gives k1 in sourceKeys, and k1 gives "- Niet gelezen" in translations.
        translator.active = true;
        translator.sourceKeys.storeText(QStringLiteral("- Non lu"), QStringLiteral("k1"));
        translator.translations.storeText(QStringLiteral("k1"), QStringLiteral("- Niet gelezen"));
        translator.sourceKeys.storeText(QStringLiteral("%d fichiers ont été copiés"), QStringLiteral("k2"));
        translator.translations.storeText(QStringLiteral("k2"), QStringLiteral("%d bestanden werden gekopieerd"));
        translator.sourceKeys.storeText(QStringLiteral("Erreur %s"), QStringLiteral("k3"));
        translator.translations.storeText(QStringLiteral("k3"), QStringLiteral("Fout %n%s"));
    }
    void TearDown() override
    {
        translator.closeTranslations();
        translator.newEntries.clear();
        translator.knownKeys.clear();
    }
};

TEST(Translation, FrenchReturnsTheTextExactly)
{
    // An active translator left over from another test would trim these texts, so stop here if it
    // is switched on.
    ASSERT_FALSE(translator.active);
    for (const QString &text : {QStringLiteral(" - Non lu"), QStringLiteral("La carte flash se trouve dans le disque: "),
                                QStringLiteral("   "), QString()})
        EXPECT_EQ(translate(text), text);
    EXPECT_EQ(translator.newEntries.count(), 0);
}

TEST_F(ActiveTranslator, TrimsThenTranslatesAndFillsOnlyThroughFormat)
{
    EXPECT_EQ(translate(QStringLiteral(" - Non lu")), QStringLiteral("- Niet gelezen"));
    EXPECT_EQ(translate(QStringLiteral("\t- Non lu \r\n")), QStringLiteral("- Niet gelezen"));
    EXPECT_EQ(translate(QStringLiteral(" Inconnu ")), QStringLiteral("Inconnu"));
    EXPECT_EQ(translate(QStringLiteral("  ")), QString());
    EXPECT_EQ(fillFormat(translate(QStringLiteral("%d fichiers ont été copiés")), {12}),
              QStringLiteral("12 bestanden werden gekopieerd"));
    // A translation with a directive its source lacks is never handed out.
    EXPECT_EQ(fillFormat(translate(QStringLiteral("Erreur %s")), {QStringLiteral("x")}), QStringLiteral("Erreur x"));
}

// Every source text of the shipped file has a Dutch and a German value with the
// same %-sequences, and the file reads as Windows-1252.
TEST(ShippedTranslationFile, IsCompleteInDutchAndGerman)
{
    QStringList keys;
    readIniSectionKeys(shippedFile, sourceTextsSection, keys);
    // Without keys the loop below would pass without checking a thing.
    ASSERT_GT(keys.size(), 50);
    Translator dutch;
    dutch.currentLanguage = dutchLanguage;
    dutch.loadTranslationFile(shippedFile, false, QString());
    Translator german;
    german.currentLanguage = germanLanguage;
    german.loadTranslationFile(shippedFile, false, QString());
    QSet<QString> sources;
    for (const QString &key : keys) {
        const QString source = readIniText(shippedFile, sourceTextsSection, key, QString());
        EXPECT_FALSE(source.isEmpty()) << qPrintable(key);
        // translate() trims before it looks up, so a source stored with outer blanks could never
        // be found.
        EXPECT_EQ(source, trimControls(source)) << qPrintable(key);
        // Looked up in its own letter case: "FONCTIONS" (a sheet) is not "Fonctions" (an option).
        EXPECT_FALSE(sources.contains(source)) << "twice: " << qPrintable(source);
        sources.insert(source);
        for (Translator *translator : {&dutch, &german}) {
            const QString section = QString::number(translator->currentLanguage);
            const QString translation = readIniText(shippedFile, section, key, QString());
            // An empty translation fails here too, even for a source without placeholders, so a
            // missing key is caught as well.
            EXPECT_TRUE(Translator::haveSamePlaceholders(source, translation))
                << qPrintable(section) << ": " << qPrintable(source) << " -> " << qPrintable(translation);
            // Used as it stands: no directive the source lacks.
            EXPECT_EQ(translator->lookUp(source), translation) << qPrintable(source);
        }
    }
    EXPECT_EQ(dutch.newEntries.count() + german.newEntries.count(), 0);
    // Read as Windows-1252: the accents come back as written.
    EXPECT_TRUE(sources.contains(QStringLiteral("Sélectionner le modèle de caisse")));
    EXPECT_EQ(german.lookUp(QStringLiteral("Modifier")), QStringLiteral("Ändern"));
}

QString unescape(const QString &literal)
{
    // An escape takes two characters at once: \" becomes a quote, \n a line break, and an escaped
    // backslash followed by n stays a backslash and an n.
    QString text;
    for (qsizetype i = 0; i < literal.size(); ++i) {
        if (literal[i] == u'\\' && i + 1 < literal.size()) {
            const QChar next = literal[++i];
            text += next == u'n' ? QChar(u'\n') : next == u't' ? QChar(u'\t') : next;
        } else {
            text += literal[i];
        }
    }
    return text;
}

// The program's own sources, read at test time.
QList<QPair<QString, QString>> sourceFiles()
{
    QList<QPair<QString, QString>> files;
    QDirIterator it(QStringLiteral(ZOLEN_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            files.append({it.filePath(), QString::fromUtf8(file.readAll())});
    }
    return files;
}

// No French text reaches a Dutch or German screen: every translate("...") of the
// sources is a source text of the shipped file.
TEST(ShippedTranslationFile, HoldsEveryTextPassedThroughTranslate)
{
    Translator translator;
    translator.currentLanguage = dutchLanguage;
    translator.loadTranslationFile(shippedFile, false, QString());
    // An inactive translator collects nothing, and the count compared below would then stay the
    // same for unknown texts too.
    ASSERT_TRUE(translator.active);

    // Group 1 takes a backslash together with the character after it, so an escaped quote does not
    // end the literal. A call matches when its whole argument is one string literal.
    const QRegularExpression call(QStringLiteral(R"re(\btranslate\s*\(\s*"((?:[^"\\\n]|\\.)*)"\s*\))re"));
    const QString sample = QStringLiteral(R"(logLine(translate("Cliquez sur \"Lire les fichiers de la carte flash\".")))");
    // Tries the pattern on a known call first; a pattern that matched nothing would let the loop
    // pass.
    ASSERT_EQ(unescape(call.match(sample).captured(1)),
              QStringLiteral("Cliquez sur \"Lire les fichiers de la carte flash\"."));

    for (const auto &[path, text] : sourceFiles()) {
        for (const QRegularExpressionMatch &match : call.globalMatch(text)) {
            const int before = translator.newEntries.count();
            // Unescaped before trimming, because a final \n must be a real line break to be
            // trimmed off. A missing text used twice is reported at its first use, since the
            // second lookup adds no entry.
            translator.lookUp(trimControls(unescape(match.captured(1))));
            EXPECT_EQ(translator.newEntries.count(), before)
                << "not in data/Zolen_Tra.ini: \"" << qPrintable(match.captured(1)) << "\" (" << qPrintable(path)
                << ")";
        }
    }
}

// Translated formats are filled by fillFormat only.
TEST(ShippedTranslationFile, NoTranslatedTextGoesToPrintfOrArg)
{
    // The first half finds .arg( after a translate call whose argument may hold one nested level
    // of parentheses. The second finds translate( between printf( and the next semicolon, which
    // covers snprintf( and fprintf( too.
    const QRegularExpression misuse(QStringLiteral(
        R"(\btranslate\s*\((?:[^()]|\([^()]*\))*\)\s*\.\s*arg\s*\(|printf\s*\([^;]*\btranslate\s*\()"));
    for (const auto &[path, text] : sourceFiles()) {
        const QRegularExpressionMatch match = misuse.match(text);
        EXPECT_FALSE(match.hasMatch()) << qPrintable(path) << ": " << qPrintable(match.captured(0));
    }
}

} // namespace
