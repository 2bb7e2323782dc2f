#pragma once
// What the window tests share: the application object, a dialog runner that
// answers from a script and records what was asked, and a fresh program folder
// with the program-wide state reset.
#include "gui/Application.h"
#include "gui/DialogRunner.h"
#include "gui/WindowSettings.h"
#include "import/Volumes.h"
#include "localisation/Translator.h"
#include "program/Options.h"
#include "program/RegisterModels.h"
#include "settings/IniFile.h"
#include "text/ProgramFolder.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <functional>
#include <gtest/gtest.h>

using namespace zolen;

namespace windowTest {

inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "zolen-window-test";
    static char *argv[] = {name, nullptr};
    if (!qApp)
        new zolen::Application(argc, argv);
}

// Chooses an entry of a drop-down list as a user does: the list opened, the entry
// made current, Return pressed (the entry already chosen included).
inline void chooseInList(QComboBox *list, int index)
{
    list->showPopup();
    QAbstractItemView *entries = list->view();
    entries->setCurrentIndex(list->model()->index(index, list->modelColumn()));
    QTest::keyClick(entries, Qt::Key_Return);
}

// One question put to the user: its kind ("info", "error", "yesno", "text",
// "choose", "save"), caption and text (the prompt, or the entries joined by "|").
struct Asked {
    QString kind;
    QString caption;
    QString text;
};

class ScriptedDialogs : public zolen::DialogRunner {
public:
    ScriptedDialogs() { zolen::setDialogRunner(this); }
    ~ScriptedDialogs() override { zolen::setDialogRunner(nullptr); }

    std::deque<bool> yesNoAnswers;
    std::deque<int> choices;
    std::deque<QString> texts;       // an empty text cancels
    std::deque<QString> saveFiles;   // an empty name cancels
    QList<Asked> asked;
    QStringList saveFolders;         // the folder each save dialog opened in
    QStringList proposedNames;       // and the file name it proposed
    std::deque<int> saveTypes;       // the type chosen in each save dialog; the one offered when none
    QList<int> saveTypesOffered;     // the type each save dialog offered first
    std::function<void()> onMessage; // looks at the program while a message is up

    bool message(zolen::MessageKind kind, const QString &text, const QString &caption) override
    {
        asked.append({kind == zolen::MessageKind::Error ? "error" : "info", caption, text});
        if (onMessage)
            onMessage();
        return true;
    }
    bool yesNo(const QString &caption, const QString &prompt) override
    {
        asked.append({"yesno", caption, prompt});
        return take(yesNoAnswers, false);
    }
    bool text(const QString &caption, const QString &prompt, QString &value, const QString &) override
    {
        asked.append({"text", caption, prompt});
        const QString answer = take(texts, QString());
        if (answer.isEmpty())
            return false;
        value = answer;
        return true;
    }
    int choose(const QString &caption, const QStringList &entries, const QList<int> &) override
    {
        asked.append({"choose", caption, entries.join(u'|')});
        return take(choices, 0);
    }
    QString saveFileName(QWidget *, const QString &caption, const QString &proposedFile,
                         const QList<zolen::SaveFileType> &types, int &type) override
    {
        QStringList offered;
        for (const zolen::SaveFileType &fileType : types)
            offered << fileType.description + QStringLiteral(" (*.") + fileType.suffix + QLatin1Char(')');
        asked.append({"save", caption, offered.join(u'|')});
        saveFolders.append(QFileInfo(proposedFile).path());
        proposedNames.append(QFileInfo(proposedFile).fileName());
        saveTypesOffered.append(type);
        type = take(saveTypes, type);
        return take(saveFiles, QString());
    }
    QStringList kinds() const
    {
        QStringList all;
        for (const Asked &a : asked)
            all << a.kind;
        return all;
    }

private:
    template <typename T>
    static T take(std::deque<T> &queue, T none)
    {
        if (queue.empty())
            return none;
        T value = queue.front();
        queue.pop_front();
        return value;
    }
};

// A fresh program folder, the translation file of the source tree beside it
// when asked, and the program's state as a fresh start has it. No volume is
// mounted unless a test lists its own: the card search never sees the machine's.
class programFolder {
public:
    explicit programFolder(bool withTranslations = true)
    {
        ensureApplication();
        setProgramFolder(home.path());
        setVolumeSource(&noVolumes);
        if (withTranslations)
            QFile::copy(QStringLiteral(ZOLEN_SOURCE_DIR "/data/Zolen_Tra.ini"), translationFile());
        translator.closeTranslations();
        translator.newEntries.clear();
        translator.knownKeys.clear();
        translator.currentLanguage = 0;
        translator.offerGerman = true;
        translator.chooser = zolen::chooseByButtons;
        windowSettings() = RunSettings();
        windowSettings().options = loadOptions();
    }
    ~programFolder()
    {
        translator.closeTranslations();
        setVolumeSource(nullptr);
    }

    QString path(const QString &name = QString()) const { return QDir(home.path()).filePath(name); }
    QString translationFile() const { return path(QStringLiteral("Zolen_Tra.ini")); }
    void storeLanguage(int language)
    {
        writeIniInt(makerIniFile(), QStringLiteral("UTI"), QStringLiteral("LANG"), language);
    }
    int storedLanguage() const
    {
        return readIniInt(makerIniFile(), QStringLiteral("UTI"), QStringLiteral("LANG"), -1);
    }

private:
    QTemporaryDir home;
    zolen::FixedVolumes noVolumes{{}};
};

} // namespace windowTest
