/*
 * Checks Translate, the short way to a translated text, and compares the shipped translation file
 * with the program's sources. Two tests use the global Localizer, once switched off and once with
 * a small table. The others load the shipped file into translators of their own or search the
 * source files with regular expressions. A text changed on one side only therefore fails here
 * rather than showing up in French on a Dutch or German screen.
 */
#include "localisation/utiULocaTraduc.h"

#include "common/utiUStrings.h"
#include "localisation/utiULocalizer.h"
#include "settings/utiUIniFiles.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// The build has to define ZOLEN_SOURCE_DIR as a string literal, because it is joined with the rest
// of the path at compile time.
const QString ShippedFile = QStringLiteral(ZOLEN_SOURCE_DIR "/data/Zolen_Tra.ini");

// The global translator, switched on with a small table, and reset afterwards.
class ActiveTranslator : public ::testing::Test {
protected:
    // Each text takes two entries, French text to key and key to Dutch text. The Dutch value of k3
    // holds a %n that its source lacks.
    void SetUp() override
    {
        Localizer.Active = true;
        Localizer.SourceKeys.StoreSS(QStringLiteral("- Non lu"), QStringLiteral("k1"));
        Localizer.Translations.StoreSS(QStringLiteral("k1"), QStringLiteral("- Niet gelezen"));
        Localizer.SourceKeys.StoreSS(QStringLiteral("%d fichiers ont été copiés"), QStringLiteral("k2"));
        Localizer.Translations.StoreSS(QStringLiteral("k2"), QStringLiteral("%d bestanden werden gekopieerd"));
        Localizer.SourceKeys.StoreSS(QStringLiteral("Erreur %s"), QStringLiteral("k3"));
        Localizer.Translations.StoreSS(QStringLiteral("k3"), QStringLiteral("Fout %n%s"));
    }
    // Leaves the global translator off and empty, which FrenchReturnsTheTextExactly requires
    // whatever the order of the tests.
    void TearDown() override
    {
        Localizer.CloseTranslations();
        Localizer.NewEntries.Clear();
        Localizer.KnownKeys.clear();
    }
};

TEST(Translate, FrenchReturnsTheTextExactly)
{
    ASSERT_FALSE(Localizer.Active);
    // With the translator off the text is not even trimmed: spaces at either end, and a text of
    // spaces only, come back as they are.
    for (const QString &text : {QStringLiteral(" - Non lu"), QStringLiteral("La carte flash se trouve dans le disque: "),
                                QStringLiteral("   "), QString()})
        EXPECT_EQ(Translate(text), text);
    EXPECT_EQ(Localizer.NewEntries.Count(), 0);
}

TEST_F(ActiveTranslator, TrimsThenTranslatesAndFillsOnlyThroughFormat)
{
    EXPECT_EQ(Translate(QStringLiteral(" - Non lu")), QStringLiteral("- Niet gelezen"));
    EXPECT_EQ(Translate(QStringLiteral("\t- Non lu \r\n")), QStringLiteral("- Niet gelezen"));
    // Trimming comes before the lookup, so a text without a translation also comes back trimmed.
    EXPECT_EQ(Translate(QStringLiteral(" Inconnu ")), QStringLiteral("Inconnu"));
    EXPECT_EQ(Translate(QStringLiteral("  ")), QString());
    EXPECT_EQ(Format(Translate(QStringLiteral("%d fichiers ont été copiés")), {12}),
              QStringLiteral("12 bestanden werden gekopieerd"));
    // A translation with a directive its source lacks is never handed out.
    EXPECT_EQ(Format(Translate(QStringLiteral("Erreur %s")), {QStringLiteral("x")}), QStringLiteral("Erreur x"));
}

// Every source text of the shipped file has a Dutch and a German value with the
// same %-sequences, and the file reads as Windows-1252.
TEST(ShippedTranslationFile, IsCompleteInDutchAndGerman)
{
    QStringList keys;
    IniSectionKeys(ShippedFile, SourceSection, keys);
    // With a missing or empty file the loop below would have nothing to compare and would pass.
    ASSERT_GT(keys.size(), 50);
    TutiLocalizer dutch;
    // The language is set before the load, so none has to be determined, and the false in the call
    // keeps the language window away.
    dutch.Language = LangDutch;
    dutch.LoadTranslationFile(ShippedFile, false, QString());
    TutiLocalizer german;
    german.Language = LangGerman;
    german.LoadTranslationFile(ShippedFile, false, QString());
    QSet<QString> sources;
    for (const QString &key : keys) {
        const QString source = IniFileReadStr(ShippedFile, SourceSection, key, QString());
        EXPECT_FALSE(source.isEmpty()) << qPrintable(key);
        // Translate trims a text before looking it up, so a source with blanks or control
        // characters at its ends would never be found.
        EXPECT_EQ(source, TrimControls(source)) << qPrintable(key);
        // Lookups ignore case, so two sources that differ only in case would end up with one
        // translation.
        EXPECT_FALSE(sources.contains(source.toCaseFolded())) << "twice: " << qPrintable(source);
        sources.insert(source.toCaseFolded());
        for (TutiLocalizer *translator : {&dutch, &german}) {
            // A language has its section under its own number.
            const QString section = QString::number(translator->Language);
            const QString translation = IniFileReadStr(ShippedFile, section, key, QString());
            EXPECT_TRUE(TutiLocalizer::SamePlaceholders(source, translation))
                << qPrintable(section) << ": " << qPrintable(source) << " -> " << qPrintable(translation);
            // Used as it stands: no directive the source lacks.
            EXPECT_EQ(translator->Lookup(source), translation) << qPrintable(source);
        }
    }
    // A text that is not found is collected as new, so a sum of 0 means that both translators knew
    // every source.
    EXPECT_EQ(dutch.NewEntries.Count() + german.NewEntries.Count(), 0);
    // Read as Windows-1252: the accents come back as written.
    EXPECT_TRUE(sources.contains(QStringLiteral("Sélectionner le modèle de caisse").toCaseFolded()));
    EXPECT_EQ(german.Lookup(QStringLiteral("Modifier")), QStringLiteral("Ändern"));
}

// Turns the inside of a C++ string literal into its text: \n and \t become control characters, and
// after any other backslash the next character stands for itself. A backslash at the very end is
// kept.
QString Unescape(const QString &literal)
{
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
QList<QPair<QString, QString>> SourceFiles()
{
    QList<QPair<QString, QString>> files;
    QDirIterator it(QStringLiteral(ZOLEN_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        // Decoded as UTF-8, so accents in the sources compare equal to those read from the
        // translation file.
        if (file.open(QIODevice::ReadOnly))
            files.append({it.filePath(), QString::fromUtf8(file.readAll())});
    }
    return files;
}

// No French text reaches a Dutch or German screen: every Translate("...") of the
// sources is a source text of the shipped file.
TEST(ShippedTranslationFile, HoldsEveryTextPassedThroughTranslate)
{
    TutiLocalizer translator;
    translator.Language = LangDutch;
    translator.LoadTranslationFile(ShippedFile, false, QString());
    // A translator that is off collects nothing, so without this check the test would pass for any
    // source text.
    ASSERT_TRUE(translator.Active);

    // Finds calls whose only argument is one string literal. The inner group takes plain
    // characters or a backslash with its follower, so \" does not end the literal. A call with a
    // variable or with several joined literals does not match.
    const QRegularExpression call(QStringLiteral(R"re(\bTranslate\s*\(\s*"((?:[^"\\\n]|\\.)*)"\s*\))re"));
    const QString sample = QStringLiteral(R"(LogLine(Translate("Cliquez sur \"Lire les fichiers de la carte flash\".")))");
    // Tries the pattern and Unescape on a sample first; a pattern that matched nothing would make
    // the loop below pass.
    ASSERT_EQ(Unescape(call.match(sample).captured(1)),
              QStringLiteral("Cliquez sur \"Lire les fichiers de la carte flash\"."));

    for (const auto &[path, text] : SourceFiles()) {
        for (const QRegularExpressionMatch &match : call.globalMatch(text)) {
            // Lookup adds a text it does not know to NewEntries, so a higher count means the file
            // lacks it. Comparing the count around each lookup lets the message name the text and
            // the source file.
            const int before = translator.NewEntries.Count();
            translator.Lookup(TrimControls(Unescape(match.captured(1))));
            EXPECT_EQ(translator.NewEntries.Count(), before)
                << "not in data/Zolen_Tra.ini: \"" << qPrintable(match.captured(1)) << "\" (" << qPrintable(path)
                << ")";
        }
    }
}

// Translated formats are filled by Format only.
TEST(ShippedTranslationFile, NoTranslatedTextGoesToPrintfOrArg)
{
    // The first half finds .arg( right after a Translate call and allows one level of brackets
    // inside that call, as in Translate(f(x)).arg(1). The second finds Translate( between printf(
    // and the next semicolon; sprintf and fprintf match too, as no word boundary is asked for.
    const QRegularExpression misuse(QStringLiteral(
        R"(\bTranslate\s*\((?:[^()]|\([^()]*\))*\)\s*\.\s*arg\s*\(|printf\s*\([^;]*\bTranslate\s*\()"));
    for (const auto &[path, text] : SourceFiles()) {
        const QRegularExpressionMatch match = misuse.match(text);
        EXPECT_FALSE(match.hasMatch()) << qPrintable(path) << ": " << qPrintable(match.captured(0));
    }
}

} // namespace
