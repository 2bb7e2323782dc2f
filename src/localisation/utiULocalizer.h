#pragma once
// The translator: French source texts are looked up in the translation file
// "Zolen_Tra.ini" and come back in the user's language. Texts the file does not
// know yet are collected and appended to it at close, for completion by hand.
#include "common/utiUDbaseList.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Language identifiers (Windows locale identifiers).
constexpr qint32 LangFrench = 2060;
constexpr qint32 LangDutch = 2067;
constexpr qint32 LangGerman = 1031;

// Section of the source texts in the translation file.
inline const QString SourceSection = QStringLiteral("Custom Resource Strings");

// The button-list chooser (caption, entry texts, entry values): the value of the
// clicked entry, 0 when closed without a choice. The window program installs it,
// so that the core needs no screen.
using TLanguageChooser =
    std::function<int(const QString &caption, const QStringList &texts, const QList<int> &values)>;

class TutiLocalizer {
public:
    QString FileName;
    TutiDbaseList SourceKeys;   // source text -> entry key
    TutiDbaseList Translations; // entry key -> text in the current language
    TutiDbaseList NewEntries;   // entry key -> source text met in this run, not in the file yet
    QStringList KnownKeys;      // every entry key of the file or of this run
    bool Active = false;
    qint32 Language = 0;
    bool OfferFrench = true;
    bool OfferDutch = true;
    bool OfferGerman = true;
    // Without a chooser (command line) the language window answers 0.
    TLanguageChooser Chooser;

    void LoadTranslationFile(const QString &fileName, bool ask, const QString &caption);
    void DetermineLanguage(bool ask, const QString &caption);
    qint32 ChooseLanguage(const QString &caption);
    void ChangeLanguage(const QString &caption);
    void SetLanguage(qint32 language);
    void StoreLanguage(qint32 language);
    void LoadTables();
    // The text (already without surrounding blanks) in the current language.
    QString Lookup(const QString &text);
    static bool SamePlaceholders(const QString &source, const QString &candidate);
    void SaveNewTexts();
    void CloseTranslations();
    static QString LanguageName(qint32 language);
    static QString LanguageCode(qint32 language);
    QString CurrentLanguageCode() const;
};

// The one translator of the process.
extern TutiLocalizer Localizer;
