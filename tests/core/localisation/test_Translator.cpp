/*
 * Drives a Translator through its whole run: the language is determined, the file is loaded, texts
 * are looked up, and unknown ones are collected and appended to the file at close. Each test works
 * in a temporary program folder with a small Windows-1252 file, a beep counter and a chooser that
 * answers from a field. A source text leads to a key in the section of source texts, and that key
 * leads to the translation in the section named after the language number. Several tests load the
 * saved file into a second Translator, because a text counts as kept when the next run no longer
 * collects it.
 */
#include "localisation/Translator.h"

#include "TestSupport.h"

#include "settings/IniFile.h"
#include "text/ProgramFolder.h"
#include "text/ScreenHooks.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zolen;

using testSupport::readFile;
using testSupport::writeFile;

namespace {

// Keys scAuto100, 101 and 103 are taken; 102 and 104 are the next free ones.
const char translationFixture[] =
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

// Counts the beeps, so that a test can tell a reported missing file from a silent one.
class BeepCounter : public ScreenHooks {
public:
    void beep() override { ++beeps; }
    int beeps = 0;
};

// The chooser and the hooks point into this object, so the answers, the recorded arguments and the
// counts start afresh with each test.
class TranslatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp() keeps the test body from running, so nothing is written when
        // there is no temporary folder.
        ASSERT_TRUE(home.isValid());
        setProgramFolder(home.path());
        setScreenHooks(&hooks);
        // Stands in for the language window. It returns chooserAnswer, where 0 means that the
        // window was closed. Copies given to other translators still record into this fixture, so
        // their calls are counted here as well.
        translator.chooser = [this](const QString &caption, const QStringList &texts, const QList<int> &values) {
            ++chooserCalls;
            shownCaption = caption;
            shownTexts = texts;
            shownValues = values;
            return chooserAnswer;
        };
    }
    // The hooks are a member of the fixture, so the global pointer to them must go before the
    // fixture is destroyed.
    void TearDown() override { setScreenHooks(nullptr); }

    QString fileName() const { return QDir(home.path()).filePath(QStringLiteral("Zolen_Tra.ini")); }
    void writeTranslations() { writeFile(fileName(), QByteArray(translationFixture)); }
    void writeMakerLanguage(int language)
    {
        writeIniInt(makerIniFile(), QStringLiteral("UTI"), QStringLiteral("LANG"), language);
    }
    // The default of -1 tells a missing key from a stored 0, which is what a closed language
    // window leaves behind.
    int makerLanguage(int missing = -1) const
    {
        return readIniInt(makerIniFile(), QStringLiteral("UTI"), QStringLiteral("LANG"), missing);
    }
    // The language must be in the maker file before loading, since it is read from there. A stored
    // language also keeps the chooser from being called, although asking is allowed here.
    void load(int makerLanguageValue)
    {
        writeMakerLanguage(makerLanguageValue);
        translator.loadTranslationFile(fileName(), true, QStringLiteral("Zolen"));
    }

    QTemporaryDir home;
    BeepCounter hooks;
    Translator translator;
    int chooserAnswer = 0;
    int chooserCalls = 0;
    QString shownCaption;
    QStringList shownTexts;
    QList<int> shownValues;
};

TEST_F(TranslatorTest, FrenchPassesTextsUnchangedAndWritesNothing)
{
    // The file is present, so the translator stays inactive because of the language and not for
    // want of a file.
    writeTranslations();
    load(frenchLanguage);
    EXPECT_FALSE(translator.active);
    EXPECT_EQ(translator.lookUp(QStringLiteral("Texte inconnu")), QStringLiteral("Texte inconnu"));
    EXPECT_EQ(translator.newEntries.count(), 0);
    // With nothing collected, saving must leave the file as it was, byte for byte.
    translator.saveNewTexts();
    EXPECT_EQ(readFile(fileName()), QByteArray(translationFixture));
    EXPECT_EQ(hooks.beeps, 0);
}

TEST_F(TranslatorTest, MissingFileBeepsOnceAndStaysFrench)
{
    // No translation file has been written at this point, while Dutch would need one.
    load(dutchLanguage);
    EXPECT_FALSE(translator.active);
    EXPECT_EQ(hooks.beeps, 1);
    EXPECT_EQ(translator.lookUp(QStringLiteral("Fichier")), QStringLiteral("Fichier"));
    EXPECT_EQ(translator.newEntries.count(), 0);
}

TEST_F(TranslatorTest, LooksUpDutchTexts)
{
    writeTranslations();
    load(dutchLanguage);
    ASSERT_TRUE(translator.active);
    const struct {
        const char *source;
        const char *expected;
    } cases[] = {
        {"- Non lu", "- Niet gelezen"},
        {"Excel", "Excel"},                                        // no Dutch value
        {"%d fichiers ont été copiés", "%d fichiers ont été copiés"}, // "%d" missing
        {"Zolen a trouvé des données du %s au %s", "Zolen vond gegevens van %s tot %s"},
        {"Erreur %s", "Erreur %s"}, // a directive the source does not have
        {"Fichier", "Bestand"},     // each letter case its own text
        {"FICHIER", "BESTAND"},
        {"", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(translator.lookUp(QString::fromUtf8(c.source)), QString::fromUtf8(c.expected)) << c.source;
    }
    // A text whose translation is absent or refused is still a known source, so falling back to it
    // must not collect it as new.
    EXPECT_EQ(translator.newEntries.count(), 0);
    // Known in another letter case only: shown as it is and collected, never given the
    // other case's translation ("ERREUR" is not "Fout").
    EXPECT_EQ(translator.lookUp(QStringLiteral("fichier")), QStringLiteral("fichier"));
    EXPECT_EQ(translator.newEntries.count(), 1);
    // Emptied so that the next count speaks for "Wees" alone.
    translator.newEntries.clear();
    // A Dutch key without a source text is never used: "Wees" is a new text.
    EXPECT_EQ(translator.lookUp(QStringLiteral("Wees")), QStringLiteral("Wees"));
    EXPECT_EQ(translator.newEntries.count(), 1);
}

TEST_F(TranslatorTest, SamePlaceholdersCountsPercentSAndPercentD)
{
    // The numbers of %s and %d are compared, not their order: "%s et %d" and "%d en %s" have one
    // of each and agree. The spelling must be exact, so "%5d" counts as no %d at all. An empty
    // candidate fails even against a source without placeholders, which makes an empty translation
    // fall back to the source.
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
        EXPECT_EQ(Translator::haveSamePlaceholders(QString::fromUtf8(c.source), QString::fromUtf8(c.candidate)),
                  c.same)
            << c.source << " / " << c.candidate;
    }
}

TEST_F(TranslatorTest, NewTextsAreNumberedAroundExistingKeysAndAppendedAtClose)
{
    writeTranslations();
    load(dutchLanguage);
    EXPECT_EQ(translator.lookUp(QStringLiteral("FICHIERS")), QStringLiteral("FICHIERS"));
    EXPECT_EQ(translator.lookUp(QStringLiteral("Fichiers")), QStringLiteral("Fichiers"));
    EXPECT_EQ(translator.lookUp(QStringLiteral("Deuxième texte")), QStringLiteral("Deuxième texte"));
    // A second lookup of a collected text adds no entry, so four lookups leave three entries.
    EXPECT_EQ(translator.lookUp(QStringLiteral("FICHIERS")), QStringLiteral("FICHIERS"));
    ASSERT_EQ(translator.newEntries.count(), 3);
    // Numbers are given in the order of collection: 102 fills the gap, 103 is taken, then 104 and
    // 105 follow.
    EXPECT_EQ(translator.newEntries.textOf(QStringLiteral("scAuto102"), {}), QStringLiteral("FICHIERS"));
    EXPECT_EQ(translator.newEntries.textOf(QStringLiteral("scAuto104"), {}), QStringLiteral("Fichiers"));
    EXPECT_EQ(translator.newEntries.textOf(QStringLiteral("scAuto105"), {}), QStringLiteral("Deuxième texte"));

    // Saving has to come first, because it writes to fileName and closing empties that.
    translator.saveNewTexts();
    translator.closeTranslations();
    EXPECT_EQ(translator.newEntries.count(), 0);
    EXPECT_TRUE(translator.fileName.isEmpty());
    EXPECT_FALSE(translator.active);

    // Appended in double quotes at the end of the section, the rest of the file kept.
    const QByteArray written = readFile(fileName());
    const QByteArray fixture(translationFixture);
    // The 16 is the length of the searched line: 14 visible characters plus the line break of two.
    // The blank line after it belongs to the rest, so the new keys must stand before that blank
    // line.
    const qsizetype sectionEnd = fixture.indexOf("dup2=\"FICHIER\"\r\n") + 16;
    EXPECT_TRUE(written.startsWith(fixture.left(sectionEnd)));
    EXPECT_TRUE(written.endsWith(fixture.mid(sectionEnd)));
    QStringList keys;
    readIniSectionKeys(fileName(), sourceTextsSection, keys);
    EXPECT_EQ(keys.mid(keys.size() - 3), (QStringList{"scAuto102", "scAuto104", "scAuto105"}));
    // In Windows-1252 è is the single byte E8; UTF-8 would have written two bytes.
    EXPECT_TRUE(written.contains("scAuto105=\"Deuxi\xE8me texte\""));

    // The next run knows them.
    Translator next;
    next.currentLanguage = dutchLanguage;
    next.loadTranslationFile(fileName(), false, QString());
    EXPECT_EQ(next.lookUp(QStringLiteral("Deuxième texte")), QStringLiteral("Deuxième texte"));
    EXPECT_EQ(next.newEntries.count(), 0);
}

// Installed, the shipped file is only read: new texts go to the user's copy of it,
// which the next run reads in its place.
TEST_F(TranslatorTest, NewTextsGoToTheUsersCopyOfAReadOnlyFile)
{
    QTemporaryDir shared;
    const QString shipped = QDir(shared.path()).filePath(QStringLiteral("Zolen_Tra.ini"));
    writeFile(shipped, QByteArray(translationFixture));
    ASSERT_TRUE(QFile::setPermissions(shipped, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    writeMakerLanguage(dutchLanguage);
    // The user's copy does not exist yet, so the shipped name is not replaced by it. The same call
    // must give the copy after saving.
    ASSERT_NE(translationFile(), fileName());
    // Names the file that takes the new texts when the loaded one cannot be written.
    translator.userFileName = userTranslationFile();
    translator.loadTranslationFile(shipped, true, QStringLiteral("Zolen"));
    EXPECT_EQ(translator.lookUp(QStringLiteral("- Non lu")), QStringLiteral("- Niet gelezen"));
    translator.lookUp(QStringLiteral("Nouveau texte"));
    translator.saveNewTexts();

    EXPECT_EQ(readFile(shipped), QByteArray(translationFixture));
    EXPECT_EQ(translationFile(), fileName());
    // A plain file copy would carry the read-only permissions over, and the next run could not add
    // its texts to it.
    EXPECT_TRUE(QFile::permissions(fileName()) & QFile::WriteOwner);
    // The number follows the keys of the shipped file, 100, 101 and 103, as the copy holds those
    // too.
    EXPECT_EQ(readIniText(fileName(), sourceTextsSection, QStringLiteral("scAuto102"), {}),
              QStringLiteral("Nouveau texte"));
    Translator next;
    next.currentLanguage = dutchLanguage;
    next.loadTranslationFile(translationFile(), false, QString());
    // The next run reads the copy alone, so the old translations must be in it beside the new
    // text.
    EXPECT_EQ(next.lookUp(QStringLiteral("- Non lu")), QStringLiteral("- Niet gelezen"));
    next.lookUp(QStringLiteral("Nouveau texte"));
    EXPECT_EQ(next.newEntries.count(), 0);
}

TEST_F(TranslatorTest, NewTextWithALineBreakIsLeftOutAloneAtClose)
{
    writeTranslations();
    load(dutchLanguage);
    translator.lookUp(QStringLiteral("Deux\nlignes"));  // collected first: scAuto102
    translator.lookUp(QStringLiteral("Ordinaire"));
    ASSERT_EQ(translator.newEntries.count(), 2);
    translator.saveNewTexts();
    // "Ordinaire" keeps the key it got when it was collected. Leaving out the text with the line
    // break does not move it up to 102.
    EXPECT_EQ(readIniText(fileName(), sourceTextsSection, QStringLiteral("scAuto104"), {}),
              QStringLiteral("Ordinaire"));
    EXPECT_FALSE(hasIniKey(fileName(), sourceTextsSection, QStringLiteral("scAuto102")));
}

// Past about 3,000 keys the key list is cut short; a new text must not take the key of a
// text that stands in the file beyond the list, or saving would overwrite that text and
// attach its translation to the new one.
TEST_F(TranslatorTest, NewTextNeverTakesAKeyTheFileHoldsBeyondTheKeyList)
{
    // Gives the keys scAuto100 to scAuto3499, each with a number in its text, so that an
    // overwritten entry would show.
    constexpr int keys = 3400;
    QByteArray sources = "[Custom Resource Strings]\r\n";
    QByteArray dutch = "[2067]\r\n";
    for (int i = 100; i < 100 + keys; ++i) {
        sources += "scAuto" + QByteArray::number(i) + "=\"Texte " + QByteArray::number(i) + "\"\r\n";
        dutch += "scAuto" + QByteArray::number(i) + "=\"Tekst " + QByteArray::number(i) + "\"\r\n";
    }
    writeFile(fileName(), sources + dutch);
    load(dutchLanguage);
    QStringList listed;
    readIniSectionKeys(fileName(), sourceTextsSection, listed);
    // If the list held all the keys, the test would prove nothing about those beyond it.
    ASSERT_LT(listed.size(), keys);  // the situation under test
    // The keys run on without gaps from 100, so the size of the list gives the first one left out:
    // with 3000 listed it would be scAuto3100.
    const QString firstUnlisted = "scAuto" + QString::number(100 + listed.size());

    translator.lookUp(QStringLiteral("Nouveau texte"));
    ASSERT_EQ(translator.newEntries.count(), 1);
    const QString newKey = translator.newEntries.keyAt(0, {});
    // The first number that is really free is 100 + 3400, so the key is scAuto3500 and not the one
    // just past the end of the list.
    EXPECT_EQ(newKey, "scAuto" + QString::number(100 + keys));
    translator.saveNewTexts();
    // The text must still be the one written above; mid(6) drops the six letters of "scAuto" and
    // leaves the number.
    EXPECT_EQ(readIniText(fileName(), sourceTextsSection, firstUnlisted, {}),
              "Texte " + firstUnlisted.mid(6));
    EXPECT_EQ(readIniText(fileName(), sourceTextsSection, newKey, {}), QStringLiteral("Nouveau texte"));
}

TEST_F(TranslatorTest, FailedAppendLosesTheNewTextsQuietly)
{
    writeTranslations();
    load(dutchLanguage);
    // Collected while the file is still good, so that just the writing fails.
    translator.lookUp(QStringLiteral("Nouveau"));
    // A folder where the file should be: nothing can be written there.
    translator.fileName = QDir(home.path()).filePath(QStringLiteral("folder.ini"));
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("folder.ini")));
    EXPECT_NO_THROW(translator.saveNewTexts());
    // The entries are dropped although nothing was written, and no exception reaches the caller
    // that is closing down.
    EXPECT_EQ(translator.newEntries.count(), 0);
}

TEST_F(TranslatorTest, DeterminesTheLanguageFromMakerFileProgramFileOrChooser)
{
    // The maker file wins over the program file, and the chooser is asked when neither has a
    // language. A language found in the program file or chosen is stored in the maker file, and so
    // is the 0 of a closed window. Without permission to ask, French is taken and stored; the
    // Dutch answer in the last row must go unused.
    const struct {
        int maker;   // 0: no key
        int program; // 0: no key
        bool ask;
        int answer;
        int expected;
        int storedInMaker;
        int chooserCalls;
    } cases[] = {
        {germanLanguage, dutchLanguage, true, dutchLanguage, germanLanguage, germanLanguage, 0},
        {0, dutchLanguage, true, frenchLanguage, dutchLanguage, dutchLanguage, 0},
        {0, 0, true, dutchLanguage, dutchLanguage, dutchLanguage, 1},
        {0, 0, true, 0, 0, 0, 1}, // language window closed
        {0, 0, false, dutchLanguage, frenchLanguage, frenchLanguage, 0},
    };
    for (const auto &c : cases) {
        // The row before has stored its language, which would decide this one too.
        QFile::remove(makerIniFile());
        QFile::remove(programIniFile());
        if (c.maker != 0)
            writeMakerLanguage(c.maker);
        if (c.program != 0)
            writeSettingInt(QStringLiteral("LANG"), c.program);
        // A translator that has a language does not determine it again, so each row needs a new
        // one.
        Translator fresh;
        fresh.chooser = translator.chooser;
        chooserAnswer = c.answer;
        chooserCalls = 0;
        fresh.determineLanguage(c.ask, QStringLiteral("Zolen"));
        EXPECT_EQ(fresh.currentLanguage, c.expected) << c.maker << " " << c.program;
        EXPECT_EQ(makerLanguage(), c.storedInMaker) << c.maker << " " << c.program;
        EXPECT_EQ(chooserCalls, c.chooserCalls);
        // Determined once per run; a closed language window asks again.
        fresh.determineLanguage(c.ask, QStringLiteral("Zolen"));
        // The counter runs on over both calls. A chosen language leaves it at 1, while the closed
        // window, which leaves the language at 0, is shown again and brings it to 2.
        EXPECT_EQ(chooserCalls, c.chooserCalls * (c.expected == 0 ? 2 : 1));
    }
}

TEST_F(TranslatorTest, LanguageWindowShowsFrenchAboveDutchWithoutGerman)
{
    translator.offerGerman = false;
    chooserAnswer = dutchLanguage;
    EXPECT_EQ(translator.chooseLanguage(QStringLiteral("Zolen")), dutchLanguage);
    EXPECT_EQ(shownCaption, QStringLiteral("Zolen"));
    // The chooser shows the last entry at the top.
    EXPECT_EQ(shownTexts, (QStringList{"Kies uw taal", "Choississez votre langue"}));
    // The values stand in the same order as the texts, so that a picked line gives its own
    // language.
    EXPECT_EQ(shownValues, (QList<int>{dutchLanguage, frenchLanguage}));

    // German is put in front of the other two, which places it at the bottom of the window.
    translator.offerGerman = true;
    translator.chooseLanguage(QStringLiteral("Zolen"));
    EXPECT_EQ(shownTexts.first(), QStringLiteral("Wählen Sie Ihre Sprache"));
    EXPECT_EQ(shownValues, (QList<int>{germanLanguage, dutchLanguage, frenchLanguage}));
}

TEST_F(TranslatorTest, ClosedLanguageWindowCollectsTextsInFrench)
{
    writeTranslations();
    // Without a stored language the chooser is called, and its answer of 0 leaves the translator
    // without one.
    QFile::remove(makerIniFile());
    chooserAnswer = 0;
    translator.loadTranslationFile(fileName(), true, QStringLiteral("Zolen"));
    // Unlike a chosen French, a language of 0 keeps the translator active: the source texts are
    // shown as they are, and unknown ones are collected.
    EXPECT_TRUE(translator.active);
    EXPECT_EQ(makerLanguage(), 0);
    EXPECT_EQ(translator.lookUp(QStringLiteral("- Non lu")), QStringLiteral("- Non lu"));
    EXPECT_EQ(translator.lookUp(QStringLiteral("Nouveau")), QStringLiteral("Nouveau"));
    EXPECT_EQ(translator.newEntries.count(), 1);
}

TEST_F(TranslatorTest, ChangedLanguageIsStoredAndUsedOnlyWhenActive)
{
    writeTranslations();
    load(dutchLanguage);
    chooserAnswer = germanLanguage;
    // The new language takes effect at once, without another load by the caller: the same source
    // now gives the German value.
    translator.changeLanguage(QStringLiteral("Modifier la langue"));
    EXPECT_EQ(translator.currentLanguage, germanLanguage);
    EXPECT_EQ(makerLanguage(), germanLanguage);
    EXPECT_EQ(translator.lookUp(QStringLiteral("- Non lu")), QStringLiteral("- Nicht gelesen"));
    EXPECT_EQ(translator.currentLanguageCode(), QStringLiteral("DE"));

    // A translator started in French has no table in use. The choice of German is stored for a
    // later start, but this one goes on showing the source texts.
    Translator french;
    french.chooser = translator.chooser;
    writeMakerLanguage(frenchLanguage);
    french.loadTranslationFile(fileName(), true, QString());
    french.changeLanguage(QString());
    EXPECT_FALSE(french.active);
    EXPECT_EQ(french.lookUp(QStringLiteral("- Non lu")), QStringLiteral("- Non lu"));
    EXPECT_EQ(makerLanguage(), germanLanguage);
}

TEST_F(TranslatorTest, NamesAndCodesOfLanguages)
{
    // Any number other than the three languages, 0 included, has no name of its own and gets the
    // code of French.
    const struct {
        int language;
        const char *name;
        const char *code;
    } cases[] = {
        {frenchLanguage, "Français", "FR"}, {dutchLanguage, "Nederlands", "NL"}, {germanLanguage, "Deutsch", "DE"},
        {0, "Pas de langue", "FR"},     {1043, "Pas de langue", "FR"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Translator::languageName(c.language), QString::fromUtf8(c.name));
        EXPECT_EQ(Translator::languageCode(c.language), QString::fromUtf8(c.code));
    }
}

} // namespace

namespace {

TEST_F(TranslatorTest, KeepsNoNewTextThatTheFileCannotHold)
{
    writeTranslations();
    load(dutchLanguage);
    // A user's folder in a label: Windows-1252 has no "Ł", so it would come back
    // as "?ód?" and be collected again at every start. Line breaks neither.
    for (const char *text : {"C:\\Łódź\\", "ligne\nsuivante", "Deuxième texte"})
        translator.lookUp(QString::fromUtf8(text));
    // All three are collected in memory; the two that the file cannot hold are dropped at saving.
    ASSERT_EQ(translator.newEntries.count(), 3);
    translator.saveNewTexts();

    Translator next;
    next.currentLanguage = dutchLanguage;
    next.loadTranslationFile(fileName(), false, QString());
    EXPECT_EQ(next.lookUp(QStringLiteral("Deuxième texte")), QStringLiteral("Deuxième texte"));
    EXPECT_EQ(next.newEntries.count(), 0);
    const QByteArray written = readFile(fileName());
    // The fixture has no question mark, so one in the file would come from a character lost in the
    // conversion.
    EXPECT_FALSE(written.contains("?"));
    EXPECT_FALSE(written.contains("ligne"));
}

TEST_F(TranslatorTest, StoredLanguageIsLoadedWithoutAskingOrWriting)
{
    writeTranslations();
    // A missing file reads as empty here, so comparing contents cannot show that an empty file was
    // created. The check with QFile::exists() in the loop covers that for the maker file.
    auto contents = [](const QString &path) { return QFile::exists(path) ? readFile(path) : QByteArray(); };
    // The order is the same as in determineLanguage(), but nothing is stored: Dutch beats German
    // in the first row, German from the program file serves in the second, and French is assumed
    // without being written in the third.
    const struct {
        int maker;   // 0: no key
        int program; // 0: no key
        int expected;
        bool active;
    } cases[] = {
        {dutchLanguage, germanLanguage, dutchLanguage, true},
        {0, germanLanguage, germanLanguage, true},
        {0, 0, frenchLanguage, false},
        {frenchLanguage, 0, frenchLanguage, false},
    };
    for (const auto &c : cases) {
        QFile::remove(makerIniFile());
        QFile::remove(programIniFile());
        if (c.maker != 0)
            writeMakerLanguage(c.maker);
        if (c.program != 0)
            writeSettingInt(QStringLiteral("LANG"), c.program);
        const QByteArray makerBefore = contents(makerIniFile());
        const QByteArray programBefore = contents(programIniFile());
        Translator quiet;
        // Given a chooser although it must not be used, so that a wrong call would be counted.
        quiet.chooser = translator.chooser;
        chooserCalls = 0;
        quiet.loadStoredLanguage(fileName());
        EXPECT_EQ(quiet.currentLanguage, c.expected) << c.maker << " " << c.program;
        EXPECT_EQ(quiet.active, c.active);
        EXPECT_EQ(chooserCalls, 0);
        EXPECT_EQ(contents(makerIniFile()), makerBefore);
        EXPECT_EQ(contents(programIniFile()), programBefore);
        EXPECT_EQ(QFile::exists(makerIniFile()), c.maker != 0);
    }
    EXPECT_EQ(readFile(fileName()), QByteArray(translationFixture));
}

} // namespace
