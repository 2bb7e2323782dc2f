/*
 * Keeps the demonstration state in two file-wide variables and bends the run settings to it.
 * decideDemoMode must come first, as the other functions act on its result; settleDemoCardFolder
 * then sets the volume that demoCardVolume returns.
 */
#include "DemoMode.h"

#include "Volumes.h"

#include "program/RunSettings.h"
#include "text/ProgramFolder.h"
#include "text/Translate.h"

#include <QDir>

namespace zolen {

namespace {

bool demo = false;
QString ownVolume;

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QDir::separator();
}

// The listed volume whose root is the longest leading part of the folder.
QString volumeHolding(const QString &folder)
{
    QString holding;
    for (const Volume &volume : availableVolumes()) {
        const QString &root = volume.root;
        // The added slash keeps /home from claiming /home2. For /home/DemoZolen both / and /home
        // match, and the longer root wins.
        const bool holds = folder == root || folder.startsWith(withSlash(root));
        if (holds && root.size() > holding.size())
            holding = root;
    }
    return holding;
}

} // namespace

bool isDemoFolder(const QString &chosenProgramFolder)
{
    return chosenProgramFolder.contains(QStringLiteral("DemoZolen"), Qt::CaseSensitive);
}

void decideDemoMode()
{
    demo = isDemoFolder(programFolder());
    ownVolume.clear();
}

bool demoMode()
{
    return demo;
}

void forceDemoModel(RunSettings &settings)
{
    if (demo)
        settings.model = 4;
}

void settleDemoCardFolder(const QString &languageCode, RunSettings &settings)
{
    if (!demo)
        return;
    const QString folder = programFolder();
    ownVolume = volumeHolding(folder);
    // With volume /home and folder /home/DemoZolen/, the rest is stripped to DemoZolen and the
    // prefix becomes /DemoZolen; a program folder that is the volume's root gives an empty prefix.
    QString below = folder.mid(ownVolume.size());
    while (!below.isEmpty() && isSeparator(below.front()))
        below.remove(0, 1);
    while (!below.isEmpty() && isSeparator(below.back()))
        below.chop(1);
    settings.cardFolderPrefix = below.isEmpty() ? QString() : QDir::separator() + below;
    settings.cardReportFolder = QStringLiteral("XZ-") + languageCode;
}

QString demoCardVolume()
{
    return demo ? ownVolume : QString();
}

bool storesChosenDrive()
{
    return !demo;
}

QString demoNoticeText()
{
    return translate(QStringLiteral("Version de démonstration")) + QStringLiteral(". \n")
        + translate(QStringLiteral("Le contenu des rubriques dépend de votre caisse")) + QLatin1Char('.');
}

} // namespace zolen
