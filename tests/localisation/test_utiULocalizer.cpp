/*
 * Checks the translator that finds a French text's key in an ini file, takes the translation from
 * the section of the chosen language and appends texts it did not know. The fixture gives each
 * test its own folder, a beep counter and a chooser that returns a preset answer. Most tests write
 * the file, call load with a language and then use Lookup; SaveNewTexts and CloseTranslations end
 * such a run. Other tests follow the choice of the language itself, from the settings files or
 * from the language window, and its storage in the maker file.
 */
#include "localisation/utiULocalizer.h"

#include "app/utiUglobal.h"
#include "settings/utiUIniFiles.h"
#include "testSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testSupport::readFile;
using testSupport::writeFile;

namespace {

// Keys scAuto100, 101 and 103 are taken; 102 and 104 are the next free ones.
const char TranslationFixture[] =
    "[Custom Resource Strings]\r\n"
    "scAuto100=\"- Non lu\"\r\n"
    "scAuto101=\"%d fichiers ont \xE9t\xE9 copi\xE9s\"\r\n"
    "scAuto103=\"Zolen a trouv\xE9 des donn\xE9""es du %s au %s\"\r\n"
    "sansNL=\"Excel\"\r\n"
    "fmtBad=\"Erreur %s\"\r\n"
    "dup1=\"Fichier\"\r\n"
    "dup2=\"FICHIER\"\r\n"
    "\r\n"
    "[2067]\r\n"
    "scAuto100=- Niet gelezen\r\n"
    "scAuto101=\"bestanden gekopieerd\"\r\n"
    "scAuto103=\"Zolen vond gegevens van %s tot %s\"\r\n"
    "fmtBad=\"Fout %s%n\"\r\n"
    "dup1=Bestand\r\n"
    "dup2=\"BESTAND\"\r\n"
    "orphan=\"Wees\"\r\n"
    "\r\n"
    "[1031]\r\n"
    "scAuto100=\"- Nicht gelesen\"\r\n";

// Stands in for the screen and counts the beeps, so a test can tell whether a failure was
// signalled and how often.
class BeepCounter : public TScreenHooks {
public:
    void Beep() override { ++beeps; }
    int beeps = 0;
};

class TranslatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        SetProgramFolder(home.path());
        SetScreenHooks(&hooks);
        // Records what the language window would show and answers with chooserAnswer. The function
        // refers to this fixture, so a copy given to another translator fills the same fields.
        translator.Chooser = [this](const QString &caption, const QStringList &texts, const QList<int> &values) {
            ++chooserCalls;
            shownCaption = caption;
            shownTexts = texts;
            shownValues = values;
            return chooserAnswer;
        };
    }
    // hooks dies with the fixture, so the global pointer to it has to be taken back first.
    void TearDown() override { SetScreenHooks(nullptr); }

    QString fileName() const { return QDir(home.path()).filePath(QStringLiteral("Zolen_Tra.ini")); }
    // The fixture text is in Windows-1252, where \xE9 is é, so it is written as bytes and not
    // converted from a QString.
    void writeTranslations() { writeFile(fileName(), QByteArray(TranslationFixture)); }
    void writeMakerLanguage(int language)
    {
        IniFileWriteInt(MakerIniPath(), QStringLiteral("UTI"), QStringLiteral("LANG"), language);
    }
    // The default -1 tells a missing key from a stored 0, which is what a closed language window
    // leaves behind.
    int makerLanguage(int missing = -1) const
    {
        return IniFileReadInt(MakerIniPath(), QStringLiteral("UTI"), QStringLiteral("LANG"), missing);
    }
    // The language goes into the maker file first because the load reads it from there; with a
    // language present the chooser is not asked, even though the call allows it.
    void load(int makerLanguageValue)
    {
        writeMakerLanguage(makerLanguageValue);
        translator.LoadTranslationFile(fileName(), true, QStringLiteral("Zolen"));
    }

    QTemporaryDir home;
    BeepCounter hooks;
    TutiLocalizer translator;
    // The value 0 stands for a language window closed without a choice.
    int chooserAnswer = 0;
    int chooserCalls = 0;
    QString shownCaption;
    QStringList shownTexts;
    QList<int> shownValues;
};

TEST_F(TranslatorTest, FrenchPassesTextsUnchangedAndWritesNothing)
{
    writeTranslations();
    load(LangFrench);
    EXPECT_FALSE(translator.Active);
    EXPECT_EQ(translator.Lookup(QStringLiteral("Texte inconnu")), QStringLiteral("Texte inconnu"));
    EXPECT_EQ(translator.NewEntries.Count(), 0);
    // Even an explicit save leaves the file byte for byte as it was, since nothing was collected.
    translator.SaveNewTexts();
    EXPECT_EQ(readFile(fileName()), QByteArray(TranslationFixture));
    EXPECT_EQ(hooks.beeps, 0);
}

TEST_F(TranslatorTest, MissingFileBeepsOnceAndStaysFrench)
{
    // The translation file was not written, so Dutch is asked for but there is nothing to load.
    load(LangDutch);
    EXPECT_FALSE(translator.Active);
    EXPECT_EQ(hooks.beeps, 1);
    EXPECT_EQ(translator.Lookup(QStringLiteral("Fichier")), QStringLiteral("Fichier"));
    EXPECT_EQ(translator.NewEntries.Count(), 0);
}

TEST_F(TranslatorTest, LooksUpDutchTexts)
{
    writeTranslations();
    load(LangDutch);
    ASSERT_TRUE(translator.Active);
    const struct {
        const char *source;
        const char *expected;
    } cases[] = {
        {"- Non lu", "- Niet gelezen"},
        {"Excel", "Excel"},                                        // no Dutch value
        {"%d fichiers ont été copiés", "%d fichiers ont été copiés"}, // "%d" missing
        {"Zolen a trouvé des données du %s au %s", "Zolen vond gegevens van %s tot %s"},
        {"Erreur %s", "Erreur %s"}, // a directive the source does not have
        {"fichier", "BESTAND"},     // case ignored, the later source wins
        {"", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(translator.Lookup(QString::fromUtf8(c.source)), QString::fromUtf8(c.expected)) << c.source;
    }
    // A source that has a key is not new, even if its translation is missing or refused, and the
    // empty text is not collected either.
    EXPECT_EQ(translator.NewEntries.Count(), 0);
    // A Dutch key without a source text is never used: "Wees" is a new text.
    EXPECT_EQ(translator.Lookup(QStringLiteral("Wees")), QStringLiteral("Wees"));
    EXPECT_EQ(translator.NewEntries.Count(), 1);
}

TEST_F(TranslatorTest, SamePlaceholdersCountsPercentSAndPercentD)
{
    // The numbers of %s and of %d are compared, not their order, so "%s et %d" fits "%d en %s".
    // Only these exact spellings count: "%5d" holds no %d, which makes 1 against 0. An empty
    // candidate is refused even when the source has no placeholders.
    const struct {
        const char *source;
        const char *candidate;
        bool same;
    } cases[] = {
        {"%d fichiers", "", false},
        {"texte", "", false},
        {"%d fichiers", "bestanden", false},
        {"%d fichiers", "%d bestanden", true},
        {"du %s au %s", "van %s tot %s", true},
        {"du %s au %s", "van %s", false},
        {"%d", "%D", false},
        {"%d", "%5d", false},
        {"%s", "%S", false},
        {"texte", "tekst", true},
        {"%s et %d", "%d en %s", true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TutiLocalizer::SamePlaceholders(QString::fromUtf8(c.source), QString::fromUtf8(c.candidate)),
                  c.same)
            << c.source << " / " << c.candidate;
    }
}

TEST_F(TranslatorTest, NewTextsAreNumberedAroundExistingKeysAndAppendedAtClose)
{
    writeTranslations();
    load(LangDutch);
    EXPECT_EQ(translator.Lookup(QStringLiteral("FICHIERS")), QStringLiteral("FICHIERS"));
    EXPECT_EQ(translator.Lookup(QStringLiteral("Fichiers")), QStringLiteral("Fichiers"));
    EXPECT_EQ(translator.Lookup(QStringLiteral("Deuxième texte")), QStringLiteral("Deuxième texte"));
    EXPECT_EQ(translator.Lookup(QStringLiteral("FICHIERS")), QStringLiteral("FICHIERS"));
    // Four lookups leave two entries: "Fichiers" differs from "FICHIERS" only in case, and the
    // repeated "FICHIERS" is already there. The first spelling is the one kept, though each lookup
    // returns the text as it was passed.
    ASSERT_EQ(translator.NewEntries.Count(), 2);
    EXPECT_EQ(translator.NewEntries.GetSS(QStringLiteral("scAuto102"), {}), QStringLiteral("FICHIERS"));
    EXPECT_EQ(translator.NewEntries.GetSS(QStringLiteral("scAuto104"), {}), QStringLiteral("Deuxième texte"));

    // Saving has to come before closing, because closing clears the file name and the collected
    // texts.
    translator.SaveNewTexts();
    translator.CloseTranslations();
    EXPECT_EQ(translator.NewEntries.Count(), 0);
    EXPECT_TRUE(translator.FileName.isEmpty());
    EXPECT_FALSE(translator.Active);

    // Appended in double quotes at the end of the section, the rest of the file kept.
    const QByteArray written = readFile(fileName());
    const QByteArray fixture(TranslationFixture);
    // Cuts the fixture right after the last line of the source section; 16 is the length of that
    // line with its CrLf. New lines may appear only at this cut, so the parts before and after it
    // must be found unchanged.
    const qsizetype sectionEnd = fixture.indexOf("dup2=\"FICHIER\"\r\n") + 16;
    EXPECT_TRUE(written.startsWith(fixture.left(sectionEnd)));
    EXPECT_TRUE(written.endsWith(fixture.mid(sectionEnd)));
    QStringList keys;
    IniSectionKeys(fileName(), SourceSection, keys);
    EXPECT_EQ(keys.mid(keys.size() - 2), (QStringList{"scAuto102", "scAuto104"}));
    // è is the single byte E8, so new texts are written in the encoding of the rest of the file.
    EXPECT_TRUE(written.contains("scAuto104=\"Deuxi\xE8me texte\""));

    // The next run knows them.
    TutiLocalizer next;
    next.Language = LangDutch;
    next.LoadTranslationFile(fileName(), false, QString());
    // The text now has a key but no Dutch value, so it comes back in French and is not collected a
    // second time.
    EXPECT_EQ(next.Lookup(QStringLiteral("Deuxième texte")), QStringLiteral("Deuxième texte"));
    EXPECT_EQ(next.NewEntries.Count(), 0);
}

TEST_F(TranslatorTest, FailedAppendLosesTheNewTextsQuietly)
{
    writeTranslations();
    load(LangDutch);
    translator.Lookup(QStringLiteral("Nouveau"));
    // A folder where the file should be: nothing can be written there.
    translator.FileName = QDir(home.path()).filePath(QStringLiteral("folder.ini"));
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("folder.ini")));
    // The collected texts are dropped although nothing was written, so a later save would not try
    // them again, and the caller gets no exception.
    EXPECT_NO_THROW(translator.SaveNewTexts());
    EXPECT_EQ(translator.NewEntries.Count(), 0);
}

TEST_F(TranslatorTest, DeterminesTheLanguageFromMakerFileProgramFileOrChooser)
{
    // The maker file decides first, then the program file, then the chooser if asking is allowed,
    // and French is the last resort. The result is stored in the maker file: in the second row
    // Dutch comes from the program file and is then found in both. The chooser's answer, French in
    // that row, plays no part because it is not called.
    const struct {
        int maker;   // 0: no key
        int program; // 0: no key
        bool ask;
        int answer;
        int expected;
        int storedInMaker;
        int chooserCalls;
    } cases[] = {
        {LangGerman, LangDutch, true, LangDutch, LangGerman, LangGerman, 0},
        {0, LangDutch, true, LangFrench, LangDutch, LangDutch, 0},
        {0, 0, true, LangDutch, LangDutch, LangDutch, 1},
        {0, 0, true, 0, 0, 0, 1}, // language window closed
        {0, 0, false, LangDutch, LangFrench, LangFrench, 0},
    };
    for (const auto &c : cases) {
        // Removes what the row before has stored, which would otherwise decide this one.
        QFile::remove(MakerIniPath());
        QFile::remove(ProgramIniFileName());
        if (c.maker != 0)
            writeMakerLanguage(c.maker);
        if (c.program != 0)
            IniWriteInt(QStringLiteral("LANG"), c.program);
        // A translator keeps the language it has determined, so each row needs a new one.
        TutiLocalizer fresh;
        fresh.Chooser = translator.Chooser;
        chooserAnswer = c.answer;
        chooserCalls = 0;
        fresh.DetermineLanguage(c.ask, QStringLiteral("Zolen"));
        EXPECT_EQ(fresh.Language, c.expected) << c.maker << " " << c.program;
        EXPECT_EQ(makerLanguage(), c.storedInMaker) << c.maker << " " << c.program;
        EXPECT_EQ(chooserCalls, c.chooserCalls);
        // Determined once per run; a closed language window asks again.
        fresh.DetermineLanguage(c.ask, QStringLiteral("Zolen"));
        // For the closed window the factor is 2: one call in each round, since the stored 0 does
        // not count as a language. In the other rows the second round adds no call.
        EXPECT_EQ(chooserCalls, c.chooserCalls * (c.expected == 0 ? 2 : 1));
    }
}

TEST_F(TranslatorTest, LanguageWindowShowsFrenchAboveDutchWithoutGerman)
{
    translator.OfferGerman = false;
    chooserAnswer = LangDutch;
    EXPECT_EQ(translator.ChooseLanguage(QStringLiteral("Zolen")), LangDutch);
    EXPECT_EQ(shownCaption, QStringLiteral("Zolen"));
    // The chooser shows the last entry at the top.
    EXPECT_EQ(shownTexts, (QStringList{"Kies uw taal", "Choississez votre langue"}));
    EXPECT_EQ(shownValues, (QList<int>{LangDutch, LangFrench}));

    // German is put in front, at the bottom of the window; the order of Dutch and French stays the
    // same. Texts and values run in parallel, so both lists have to change together.
    translator.OfferGerman = true;
    translator.ChooseLanguage(QStringLiteral("Zolen"));
    EXPECT_EQ(shownTexts.first(), QStringLiteral("Wählen Sie Ihre Sprache"));
    EXPECT_EQ(shownValues, (QList<int>{LangGerman, LangDutch, LangFrench}));
}

TEST_F(TranslatorTest, ClosedLanguageWindowCollectsTextsInFrench)
{
    writeTranslations();
    // No settings file names a language now, so the load has to ask the chooser, which answers 0.
    QFile::remove(MakerIniPath());
    chooserAnswer = 0;
    translator.LoadTranslationFile(fileName(), true, QStringLiteral("Zolen"));
    EXPECT_TRUE(translator.Active);
    EXPECT_EQ(makerLanguage(), 0);
    // The language is 0, unlike a choice of French, so the translator is on. No section belongs to
    // 0, so a known text comes back in French, and an unknown one is still collected.
    EXPECT_EQ(translator.Lookup(QStringLiteral("- Non lu")), QStringLiteral("- Non lu"));
    EXPECT_EQ(translator.Lookup(QStringLiteral("Nouveau")), QStringLiteral("Nouveau"));
    EXPECT_EQ(translator.NewEntries.Count(), 1);
}

TEST_F(TranslatorTest, ChangedLanguageIsStoredAndUsedOnlyWhenActive)
{
    writeTranslations();
    load(LangDutch);
    chooserAnswer = LangGerman;
    translator.ChangeLanguage(QStringLiteral("Modifier la langue"));
    // An active translator switches at once: the lookup below already gives the German text
    // without another load by the test.
    EXPECT_EQ(translator.Language, LangGerman);
    EXPECT_EQ(makerLanguage(), LangGerman);
    EXPECT_EQ(translator.Lookup(QStringLiteral("- Non lu")), QStringLiteral("- Nicht gelesen"));
    EXPECT_EQ(translator.CurrentLanguageCode(), QStringLiteral("DE"));

    TutiLocalizer french;
    french.Chooser = translator.Chooser;
    // The change above stored German, so French is written back for the second translator to start
    // with.
    writeMakerLanguage(LangFrench);
    french.LoadTranslationFile(fileName(), true, QString());
    // The chooser still answers German. The choice reaches the maker file, but this translator
    // stays off and goes on returning French texts.
    french.ChangeLanguage(QString());
    EXPECT_FALSE(french.Active);
    EXPECT_EQ(french.Lookup(QStringLiteral("- Non lu")), QStringLiteral("- Non lu"));
    EXPECT_EQ(makerLanguage(), LangGerman);
}

TEST_F(TranslatorTest, NamesAndCodesOfLanguages)
{
    // A number other than the three languages, be it 0 or 1043, has no language name, while its
    // code falls back on FR.
    const struct {
        int language;
        const char *name;
        const char *code;
    } cases[] = {
        {LangFrench, "Français", "FR"}, {LangDutch, "Nederlands", "NL"}, {LangGerman, "Deutsch", "DE"},
        {0, "Pas de langue", "FR"},     {1043, "Pas de langue", "FR"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TutiLocalizer::LanguageName(c.language), QString::fromUtf8(c.name));
        EXPECT_EQ(TutiLocalizer::LanguageCode(c.language), QString::fromUtf8(c.code));
    }
}

} // namespace
