/*
 * Writes invented sales days as files: per day one journal text and three CSV reports. generateDay
 * draws one quantity per sample article, builds the article and journal lines from it and adds the
 * amounts to keyed lists, from which the functions and department reports are then made, so the
 * four files describe the same sales. generateDays repeats this over a range of dates. The
 * quantities are random unless setQuantityDraw puts in another source before the days are
 * generated.
 */
#include "DemoDataGenerator.h"

#include "text/KeyedList.h"
#include "text/TextFiles.h"
#include "text/TextHelpers.h"

#include <QDir>
#include <QRandomGenerator>

namespace zolen {

namespace {

const QString lineEnd = QStringLiteral("\r\n");
const QString grossKey = QStringLiteral("CA BRUT");
const QString netKey = QStringLiteral("CA NET");
const QString highVat = QStringLiteral("TVA21%");

// Fields in double quotes, separated by commas, as the register writes them.
QString quotedLine(const QStringList &fields)
{
    // The separator carries the inner quotes and the two outer ones are added here: A and B give
    // "A","B".
    return QLatin1Char('"') + fields.join(QStringLiteral("\",\"")) + QLatin1Char('"');
}

// Two decimals and a point whatever the regional settings: 16.1 gives 16.10.
QString amountText(double amount)
{
    return floatToPointText(2, amount);
}

// Pads to the 16-character column of the header: DATE is followed by 12 blanks.
QString label(const char *text)
{
    return padRight(QString::fromLatin1(text), QLatin1Char(' '), 16);
}

// Ten lines, the ninth empty and the last holding the column titles; only the kind, the file and
// the date differ between reports.
QStringList headerBlock(const QString &kind, const QString &file, const QDate &day)
{
    return {
        quotedLine({label("MODELE"), QString(16, QLatin1Char(' '))}),
        quotedLine({label("MACHINE"), QStringLiteral("MC#01   ")}),
        quotedLine({label("RAPPORT"), kind}),
        quotedLine({label("FICHIER"), file}),
        quotedLine({label("MODE"), QStringLiteral("Z   ")}),
        quotedLine({label("COMPTEUR Z"), QStringLiteral("0004")}),
        quotedLine({label("DATE"), day.toString(QStringLiteral("dd-MM-yyyy"))}),
        quotedLine({label("HEURE"), QStringLiteral("10:19")}),
        QString(),
        quotedLine({label("ENREGISTREMENT"), label("DESIGNATION"), label("QUANTITE/No"), label("MONTANT")}),
    };
}

QString reportLine(int number, const QString &name, qint64 quantity, double amount)
{
    // Article 4 sold 3 times at 1.60 gives "0004", COCA padded to 12 characters, "3" and "4.80".
    return quotedLine({padLeft(QString::number(number), QLatin1Char('0'), 4),
                       padRight(name, QLatin1Char(' '), 12), QString::number(quantity),
                       amountText(amount)});
}

// One line per key in key order, numbered from 0: the fixed-functions and department reports.
void appendSums(QStringList &lines, const KeyedList &amounts, const KeyedList &counts)
{
    // The keys come from amounts and the quantity is looked up by key, not by position; a key
    // missing from counts would show 0.
    for (int i = 0; i < amounts.count(); ++i) {
        const QString key = amounts.keyAt(i, QString());
        lines.append(reportLine(i, key, qint64(counts.numberOf(key, 0)), amounts.numberOf(key, 0)));
    }
}

void addTo(KeyedList &list, const QString &key, double value)
{
    // An absent key reads as 0, so the first addition creates it.
    list.storeNumber(key, list.numberOf(key, 0) + value);
}

// Every line ends with CR LF, the last one too.
void writeLines(const QString &file, const QStringList &lines)
{
    // join puts breaks only between the lines; the extra one closes the last.
    saveFileAtomically(file, textToAnsi(lines.join(lineEnd) + lineEnd));
}

void ensureFolder(const QString &folder)
{
    // mkpath creates missing parent folders as well and succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        throw Error(QStringLiteral("Erreur en créant le répertoire:") + folder);
}

} // namespace

const QList<SampleArticle> &sampleArticles()
{
    // The order sets the article numbers in the report, starting at 1. The VAT class is compared
    // as text with highVat in generateDay, so its spelling must match exactly. The list is built
    // on the first call and shared by reference afterwards.
    static const QList<SampleArticle> articles = {
        {QStringLiteral("JUPILER"), 1.50, QStringLiteral("BIERES"), QStringLiteral("TVA21%")},
        {QStringLiteral("BLANCHE"), 2.50, QStringLiteral("BIERES"), QStringLiteral("TVA21%")},
        {QStringLiteral("CHIMAY"), 2.30, QStringLiteral("BIERES"), QStringLiteral("TVA21%")},
        {QStringLiteral("COCA"), 1.60, QStringLiteral("SOFT"), QStringLiteral("TVA21%")},
        {QStringLiteral("ICE TEA"), 1.80, QStringLiteral("SOFT"), QStringLiteral("TVA21%")},
        {QStringLiteral("TONIC"), 1.70, QStringLiteral("SOFT"), QStringLiteral("TVA21%")},
        {QStringLiteral("FANTA"), 1.70, QStringLiteral("SOFT"), QStringLiteral("TVA21%")},
        {QStringLiteral("CAFE"), 2.00, QStringLiteral("BOIS. CHAUDE"), QStringLiteral("TVA21%")},
        {QStringLiteral("THE"), 2.10, QStringLiteral("BOIS. CHAUDE"), QStringLiteral("TVA21%")},
        {QStringLiteral("CHIPS"), 1.00, QStringLiteral("SNACK"), QStringLiteral("TVA21%")},
        {QStringLiteral("SPAGHETTI"), 6.50, QStringLiteral("RESTO"), QStringLiteral("TVA21%")},
        {QStringLiteral("STOEMP"), 6.50, QStringLiteral("RESTO"), QStringLiteral("TVA21%")},
        {QStringLiteral("PIZZA MARG"), 5.50, QStringLiteral("PIZZA"), QStringLiteral("TVA06%")},
        {QStringLiteral("PIZZA HAWAI"), 5.50, QStringLiteral("PIZZA"), QStringLiteral("TVA06%")},
        {QStringLiteral("PIZZA DBL"), 5.50, QStringLiteral("PIZZA"), QStringLiteral("TVA06%")},
    };
    return articles;
}

// The language code ends the folder name: FR gives CASIO/SE3000/XZ-FR below the program folder.
// The upper bound of bounded is exclusive, so the default draw gives 1 to 10.
DemoDataGenerator::DemoDataGenerator(const QString &chosenProgramFolder, const QString &languageCode)
    : languageFolder(QDir::toNativeSeparators(QDir(chosenProgramFolder).filePath(
          QStringLiteral("CASIO/SE3000/XZ-") + languageCode))),
      drawQuantity([] { return QRandomGenerator::global()->bounded(1, 11); })
{
}

void DemoDataGenerator::setQuantityDraw(std::function<int()> draw)
{
    drawQuantity = std::move(draw);
}

QString DemoDataGenerator::journalFolder() const
{
    return languageFolder;
}

// March 2015 gives the subfolders 2015 and 03 below the language folder.
QString DemoDataGenerator::reportFolder(const QDate &day) const
{
    return languageFolder + QDir::separator() + day.toString(QStringLiteral("yyyy")) + QDir::separator()
        + day.toString(QStringLiteral("MM"));
}

void DemoDataGenerator::generateDay(const QDate &day)
{
    ensureFolder(journalFolder());
    const QString reports = reportFolder(day);
    ensureFolder(reports);
    const QString dayOfMonth = day.toString(QStringLiteral("dd"));
    const QString date = day.toString(QStringLiteral("dd-MM-yyyy"));

    // Local to the call, so each day's sums start from nothing.
    KeyedList dayAmounts, dayCounts, departmentAmounts, departmentCounts;
    QStringList articleReport = headerBlock(QStringLiteral("ARTICLES"), QStringLiteral("FILE004"), day);
    QStringList journal;
    const QList<SampleArticle> &articles = sampleArticles();
    for (int n = 1; n <= articles.size(); ++n) {
        const SampleArticle &article = articles[n - 1];
        // Drawn once per article and used for the report, the journal and the sums; a second draw
        // would make them disagree.
        const int quantity = drawQuantity();
        const double amount = quantity * article.unitPrice;
        articleReport.append(reportLine(n, article.name, quantity, amount));

        addTo(dayAmounts, grossKey, amount);
        addTo(dayCounts, grossKey, quantity);
        // A class other than TVA21% takes the second share of each pair. The net and VAT shares
        // add up to 1 in both cases, so the two amounts together give the gross one.
        const bool high = article.vatClass == highVat;
        addTo(dayAmounts, netKey, amount * (high ? 0.79 : 0.94));
        addTo(dayAmounts, article.vatClass, amount * (high ? 0.21 : 0.06));
        addTo(dayCounts, netKey, quantity);
        addTo(dayCounts, article.vatClass, quantity);
        addTo(departmentAmounts, article.department, amount);
        addTo(departmentCounts, article.department, quantity);

        // Right-aligned in six characters: 4.80 gets two blanks in front.
        const QString amountColumn = padLeft(amountText(amount), QLatin1Char(' '), 6);
        // Five lines per article, each sale being a receipt of its own whose total and cash
        // payment equal the article's amount. Time, cashier and receipt number are the same
        // throughout.
        journal << QStringLiteral("REG  ") + date + QStringLiteral(" 10:18   ")
                << QStringLiteral("CAISSIER01        000059")
                << padLeft(QString::number(quantity), QLatin1Char(' '), 2) + QLatin1Char(' ')
                       + padRight(article.name, QLatin1Char(' '), 12) + QStringLiteral("   ") + amountColumn
                << QStringLiteral("   TOTAL          ") + amountColumn
                << QStringLiteral("   ESPECES        ") + amountColumn;
    }
    // The day is enough for the name, because the folder already holds year and month: 15 March
    // 2015 gives Z004_15.CSV.
    writeLines(reports + QDir::separator() + QStringLiteral("Z004_") + dayOfMonth + QStringLiteral(".CSV"),
               articleReport);
    // The journals of all months share one folder, so the name carries the full date: 15 March
    // 2015 gives EJ150315.TXT.
    writeLines(journalFolder() + QDir::separator() + QStringLiteral("EJ")
                   + day.toString(QStringLiteral("ddMMyy")) + QStringLiteral(".TXT"),
               journal);

    QStringList functionsReport = headerBlock(QStringLiteral("FONC FIXES  "), QStringLiteral("FILE001"), day);
    // Four sums come out here, for gross, net and the two VAT classes, numbered from 0 in the
    // list's key order rather than the order in which they were added.
    appendSums(functionsReport, dayAmounts, dayCounts);
    writeLines(reports + QDir::separator() + QStringLiteral("Z001_") + dayOfMonth + QStringLiteral(".CSV"),
               functionsReport);

    QStringList departmentReport = headerBlock(QStringLiteral("DEPT  "), QStringLiteral("FILE005"), day);
    // One line per department, however many articles it has: the four soft drinks end up in a
    // single SOFT line.
    appendSums(departmentReport, departmentAmounts, departmentCounts);
    writeLines(reports + QDir::separator() + QStringLiteral("Z005_") + dayOfMonth + QStringLiteral(".CSV"),
               departmentReport);
}

void DemoDataGenerator::generateDays(const QDate &first, const QDate &last,
                                     const std::function<void(const QDate &)> &onDay)
{
    // An invalid date at either end means that nothing is written and no error is raised.
    if (!first.isValid() || !last.isValid())
        return;
    // Both ends are included; a first day after the last gives no pass at all.
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        // Called before the day is written, so the caller can name the day in progress. An error
        // in generateDay ends the run, and the files of earlier days stay.
        if (onDay)
            onDay(day);
        generateDay(day);
    }
}

} // namespace zolen
