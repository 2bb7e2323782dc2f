#pragma once
// The translator: French source texts are looked up in the translation file
// "Zolen_Tra.ini" and come back in the user's language. Texts the file does not
// know yet are collected and appended at close to the user's copy of it, for
// completion by hand.
#include "text/KeyedList.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>

namespace zolen {

// Language identifiers (Windows locale identifiers).
constexpr qint32 frenchLanguage = 2060;
constexpr qint32 dutchLanguage = 2067;
constexpr qint32 germanLanguage = 1031;

// Section of the source texts in the translation file.
inline const QString sourceTextsSection = QStringLiteral("Custom Resource Strings");

// The button-list chooser (caption, entry texts, entry values): the value of the
// clicked entry, 0 when closed without a choice. The window program installs it,
// so that the core needs no screen.
using LanguageChooser =
    std::function<int(const QString &caption, const QStringList &texts, const QList<int> &values)>;

class Translator {
public:
    QString fileName;
    // Where collected texts are written; made as a copy of fileName at the first
    // need when it is another file (an installed translation file is only read).
    // Empty: fileName itself.
    QString userFileName;
    // Source text -> entry key, in its own letter case: "ERREUR" is not "Erreur".
    KeyedList sourceKeys{Qt::CaseSensitive};
    KeyedList translations; // entry key -> text in the current language
    KeyedList newEntries;   // entry key -> source text met in this run, not in the file yet
    QStringList knownKeys;      // every entry key of the file or of this run
    bool active = false;
    qint32 currentLanguage = 0;
    bool offerFrench = true;
    bool offerDutch = true;
    bool offerGerman = true;
    // Without a chooser (command line) the language window answers 0.
    LanguageChooser chooser;

    void loadTranslationFile(const QString &file, bool ask, const QString &caption);
    void determineLanguage(bool ask, const QString &caption);
    // The file and the stored language (French when none), asking nothing and
    // writing nothing: the command line's translator.
    void loadStoredLanguage(const QString &file);
    qint32 chooseLanguage(const QString &caption);
    void changeLanguage(const QString &caption);
    void setLanguage(qint32 language);
    void storeLanguage(qint32 language);
    void loadTables();
    // The text (already without surrounding blanks) in the current language.
    QString lookUp(const QString &text);
    static bool haveSamePlaceholders(const QString &source, const QString &candidate);
    void saveNewTexts();
    void closeTranslations();
    static QString languageName(qint32 language);
    static QString languageCode(qint32 language);
    QString currentLanguageCode() const;

private:
    // A run's worker translates while the window does, and both collect new texts.
    std::recursive_mutex lock;
};

// The one translator of the process.
extern Translator translator;

} // namespace zolen
