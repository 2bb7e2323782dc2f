#pragma once
// Sample register files for a demonstration installation: for each day, what a
// CSV-exporting register (model 4) writes onto its card, with invented sales of
// fifteen articles: the article, fixed-functions and department reports and the
// electronic journal. The tree is the one the demonstration reads as its card:
// CASIO/SE3000/XZ-<language> below the program folder.
#include <QDate>
#include <QList>
#include <QString>

#include <functional>

namespace zolen {

struct SampleArticle {
    QString name;
    double unitPrice;
    QString department;
    QString vatClass; // "TVA21%" or "TVA06%"
};

// The articles of the sample sales, in their report order (number = position from 1).
const QList<SampleArticle> &sampleArticles();

class DemoDataGenerator {
public:
    // languageCode is "FR", "NL" or "DE": it names the folder, not the content.
    DemoDataGenerator(const QString &chosenProgramFolder, const QString &languageCode);

    // The quantity of one sale, 1 to 10: a uniform random draw unless replaced.
    void setQuantityDraw(std::function<int()> draw);

    // The language folder, which receives the journals; the month folders lie in it.
    QString journalFolder() const;
    QString reportFolder(const QDate &day) const;

    // Writes the four files of one day, replacing files of the same names.
    // Raises Error when a folder cannot be made or a file cannot be written.
    void generateDay(const QDate &day);
    // Every day from first to last in order (none when last is before first);
    // onDay is told each day before its files are written.
    void generateDays(const QDate &first, const QDate &last,
                      const std::function<void(const QDate &)> &onDay = {});

private:
    QString languageFolder;
    std::function<int()> drawQuantity;
};

} // namespace zolen
