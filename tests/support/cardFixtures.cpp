/*
 * Builds register report files as bytes in memory and sets up the global program state for an
 * import test. The report builders turn a number, a date and item lines into Latin-1 text with CR
 * LF line ends, and leave writing it to disk to the caller. TImportTestEnv hooks itself into
 * process-wide settings for its lifetime, so two of them must not overlap.
 */
#include "cardFixtures.h"

#include "app/utiUglobal.h"
#include "app/zolUglobal.h"

#include <QDir>
#include <QDirIterator>

namespace cardFixtures {

namespace {

QByteArray Quoted(const QStringList &fields)
{
    QStringList quoted;
    for (const QString &field : fields)
        quoted.append(QLatin1Char('"') + field + QLatin1Char('"'));
    return quoted.join(QLatin1Char(',')).toLatin1() + "\r\n";
}

} // namespace

QByteArray CsvReport(int report, const QDate &day, const QList<ItemLine> &items)
{
    // Pads with zeros to at least three digits: report 4 gives FILE004.
    const QString number = QStringLiteral("%1").arg(report, 3, 10, QLatin1Char('0'));
    QByteArray bytes;
    bytes += Quoted({QStringLiteral("MODELE          "), QStringLiteral("                ")});
    bytes += Quoted({QStringLiteral("MACHINE"), QStringLiteral("MC#01")});
    bytes += Quoted({QStringLiteral("RAPPORT"), QStringLiteral("ARTICLES")});
    bytes += Quoted({QStringLiteral("FICHIER"), QStringLiteral("FILE") + number});
    bytes += Quoted({QStringLiteral("MODE"), QStringLiteral("Z")});
    bytes += Quoted({QStringLiteral("COMPTEUR Z"), QStringLiteral("0004")});
    bytes += Quoted({QStringLiteral("DATE"), day.toString(QStringLiteral("dd-MM-yyyy"))});
    bytes += Quoted({QStringLiteral("HEURE"), QStringLiteral("10:19")});
    bytes += "\r\n";
    bytes += Quoted({QStringLiteral("ENREGISTREMENT"), QStringLiteral("DESIGNATION"),
                     QStringLiteral("QUANTITE/No"), QStringLiteral("MONTANT")});
    for (const ItemLine &item : items)
        bytes += Quoted({item.key, item.designation, item.count, item.amount});
    return bytes;
}

QByteArray TextReport(int report, const QDate &day, const QList<ItemLine> &items)
{
    QByteArray bytes;
    bytes += "\"Z\",\"MODE1\"\r\n";
    bytes += "\"DATE\",1,2,3," + day.toString(QStringLiteral("yyMMdd")).toLatin1() + ",10:19\r\n";
    // At least two digits here, so report 1 becomes REPOR01.
    bytes += "\"REPORT\",\"REPOR" + QByteArray::number(report).rightJustified(2, '0') + "\"\r\n";
    for (const ItemLine &item : items)
        bytes += (item.key + QLatin1Char(',') + item.designation + QLatin1Char(',') + item.count
                  + QLatin1Char(',') + item.amount)
                     .toLatin1()
                 + "\r\n";
    return bytes;
}

QByteArray Journal(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}

QStringList FilesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    // QDirIterator promises no order, so sorting is what lets tests compare whole lists.
    files.sort();
    return files;
}

TImportTestEnv::TImportTestEnv(int model)
{
    SetProgramFolder(home.path());
    LoadOptions(); // no settings file: the defaults
    CurrentModel = model;
    SetLogSink([this](const QString &line) { log.append(line); });
    // OnBreathe is looked up at each call, so a test may set or change it after construction;
    // calling it while empty would throw.
    SetBreatheHook([this] {
        if (OnBreathe)
            OnBreathe();
    });
}

TImportTestEnv::~TImportTestEnv()
{
    // Both hooks capture this, so they must go before log and OnBreathe are destroyed.
    SetLogSink(nullptr);
    SetBreatheHook(nullptr);
}

} // namespace cardFixtures
