// Writes the seed corpus of every fuzz target into the folder given, one sub-folder per
// target: small fixtures of each input kind, in the layout the target reads.
#include "FuzzSupport.h"

#include "xls/Workbook.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

using namespace zolen;
using namespace zolen::fuzz;

namespace {

// main sets this before it calls a seed function; seed() and the scratch workbook path both build
// on it.
QString outputFolder;

// The name becomes the file name, so within one target each seed needs its own. The target's
// sub-folder is made on demand.
void seed(const char *target, const QString &name, const QByteArray &bytes)
{
    const QString folder = outputFolder + u'/' + QString::fromLatin1(target);
    QDir().mkpath(folder);
    writeBytes(folder + u'/' + name, bytes);
}

// A literal with its NUL bytes, all of it but the closing one.
template <size_t size> QByteArray raw(const char (&text)[size])
{
    // The array size counts the closing NUL, hence the minus one. Passing the length keeps inner
    // NUL bytes, where a plain C string would end at the first.
    return QByteArray(text, size - 1);
}

// Label and value go in as they are, with no doubling of quotes, so neither may hold one if the
// line is to stay well formed.
QByteArray quoted(const QByteArray &label, const QByteArray &value)
{
    return "\"" + label + "\",\"" + value + "\"\r\n";
}

// Data lines of each table kind (two-column, hourly, cashier) in each family's layout.
struct FamilyLines {
    // Model numbers count from 1 here; the seeds store them less one.
    QList<int> models;
    QByteArray items, hours, cashiers;
};

const FamilyLines families[] = {
    {{1, 2, 3},
     "0001,ART,3,4.50\r\n0002,\"CAFE\",1,1.20\r\n\"S\",\"TOTAL\",4,5.70\r\n",
     "08-09,1,2.00,3,4.00\r\n\"S\",\"TOTAL\",9,9,9\r\n09-10,0,0,0,0\r\n",
     "0011,01,CA,2,20.00\r\n0011,02,RETOUR,1,-5.00\r\n"},
    {{4, 6},
     "\"0001\",\"JUPILER\",\"3\",\"4.50\"\r\n\"0002\",\"CAFE\",\"1,234.50\",\"-1.5E2\"\r\n",
     "\"10-11\",\"x\",\"y\",\"5\",\"52.50\",\"6\",\"60.00\"\r\n",
     "\"0011\",\"01\",\"CA\",\"2\",\"20.00\"\r\n\"0011\",\"02\",\"CA\",\"3\",\"30.00\"\r\n"},
    {{5, 7},
     "VENTES,12,150.50\r\nCAFE NOIR.1,3,4.50\r\n",
     "08-09,1,2.5,3,4\r\n09-10,5,6,7,8\r\n",
     "11,MARIE,VENTES,12,150.50\r\n11,PAUL,RETOUR,0,3\r\n"},
};

// fuzz_ReportTables seeds store the position in this list and not the number, so a change of order
// changes what their second byte stands for.
const int reportNumbers[] = {1, 2, 4, 5, 6, 9, 11, 16};

// Puts the header of the model's family before the data lines. The report number is padded
// differently in each: report 4 gives FILE004 for models 4 and 6, a bare 4 for models 5 and 7, and
// ZFILE04 for the others.
QByteArray wholeReport(int model, int report, const QByteArray &lines)
{
    const QByteArray number = QByteArray::number(report);
    const QByteArray id = "FILE" + number.rightJustified(3, '0');
    switch (model) {
    case 4:
        return quoted("MODELE", "") + quoted("MACHINE", "MC#01") + quoted("RAPPORT", "X") + quoted("FICHIER", id)
               + quoted("MODE", "Z") + quoted("COMPTEUR Z", "0004") + quoted("DATE", "31-08-2013")
               + quoted("HEURE", "23:59") + "\r\n" + quoted("ENREGISTREMENT", "DESIGNATION") + lines;
    case 6:
        return quoted("MODELE", "") + quoted("FICHIER", id) + quoted("MODE", "Z") + quoted("COMPTEUR Z", "0004")
               + quoted("DATE", "01-02-2012") + quoted("HEURE", "08:30") + "\r\n" + quoted("ENREGISTREMENT", "X")
               + lines;
    case 5: case 7:
        return " 05/09/2014 \r\n" + number + "\r\n" + lines;
    default:
        return "\"QT6000\",\"MC013\",\"X\"\r\n1,2,3,4,130831,21:05\r\n\"Z\",\"ZFILE" + number.rightJustified(2, '0')
               + "\"\r\n" + lines;
    }
}

void reportSeeds()
{
    for (const FamilyLines &family : families) {
        for (int model : family.models) {
            // The bound is the length of reportNumbers and must follow it. Seven models by eight
            // reports make 56 seeds for each of the two targets.
            for (int r = 0; r < 8; ++r) {
                const int report = reportNumbers[r];
                // Report 9 takes the hourly lines, 11 the cashier lines, and the other numbers the
                // item lines.
                const QByteArray lines = report == 9 ? family.hours : report == 11 ? family.cashiers : family.items;
                const QString name = QStringLiteral("model%1-report%2").arg(model).arg(report);
                seed("fuzz_ReportFile", name, char(model - 1) + wholeReport(model, report, lines));
                // Model, report, option flags, four days; files parted by form feeds.
                seed("fuzz_ReportTables", name,
                     QByteArray(1, char(model - 1)) + char(r) + char(r % 4) + raw("\x03\x05\x11\x03") + lines + "\f" + lines);
            }
        }
    }
    // Byte 3 is model 4, by the same rule of model less one. A lone CR parts the two rows and a
    // NUL follows \"B\", which is why the lines go through raw().
    seed("fuzz_ReportFile", QStringLiteral("nul-and-lone-cr"), QByteArray(1, '\x03') + wholeReport(4, 4, raw("\"1\",\"A\",\"1\",\"1\"\r\"2\",\"B\"\0,\"1\",\"1\"\r\n")));
}

// Register sheets: A1 with the date, then rows of columns A, B, C parted by tabs.
const char *const registerSheets[] = {
    ("RAPPORT 01/03/2015 12:00\nZ 11 FONCTIONS\nPRIX\t1\t2\nVENTES\t12\t150,50\nTOTAL\t12\t150,50\n"
     "Z 12 TRANS\nANNUL\t1\t\nZ 14 PLU\nCAFE   NOIR,1\t 3 \t4,50\n"),
    "RAPPORT 01/03/2015\nZ 17 CAISSIERS\n01 MARIE\nVENTES\t12\t150,50\n02 PAUL\nVENTES\t12\t150,50\nRETOUR\t3\t\n",
    "RAPPORT 01/03/2015\nZ 11\nA\t1\t2\nX 12\nB\t3\t4\n\n\n\n\n\n\n\n\n\n\n\nC\t5\t6\n",
    "RAPPORT 31/12/2014\nZ 15\nD1\t1\t2\nZ 13\nD2\t3\t4\nZ 16\nG\t1\t1\n",
};

// Makes two seeds from each sheet text: the text itself for the cell target, and the same cells
// saved as a real workbook for the reader target.
void registerSheetSeeds()
{
    int n = 0;
    for (const char *sheet : registerSheets) {
        // The first byte alternates 0 and 1, which switches the X reports off and on. Bit 2 stays
        // clear, so the target adds no date row and the sheet's own first line lands in A1.
        seed("fuzz_XlsCardImport", QStringLiteral("sheet%1").arg(n), char(n % 2) + QByteArray(sheet));
        // The same sheet as the register's workbook, behind a sheet that is not read.
        Workbook book;
        appendSheet(book, QStringLiteral("Ignored"));
        WorkbookSheet &last = appendSheet(book, QStringLiteral("XZ"));
        const QList<QByteArray> rows = QByteArray(sheet).split('\n');
        // The row number advances over blank lines too, so the run of them in the third sheet
        // stays a gap in the workbook.
        for (int row = 0; row < rows.size(); ++row) {
            const QList<QByteArray> cells = rows[row].split('\t');
            for (int column = 0; column < cells.size(); ++column)
                if (!cells[column].isEmpty())
                    setCellRecord(last, column, row, {QString::fromLatin1(cells[column]), {}});
        }
        // The scratch file lies beside the target folders, not in one, so it never counts as a
        // seed. Each round writes it anew and removes it after reading.
        const QString path = outputFolder + QStringLiteral("/book.xls");
        saveWorkbook(book, path);
        QFile file(path);
        require(file.open(QIODevice::ReadOnly), "reading the seed workbook");
        seed("fuzz_XlsReader", QStringLiteral("book%1").arg(n), char(n % 2) + file.readAll());
        file.remove();
        ++n;
    }
}

void settingsSeeds()
{
    const QByteArray ini = "; settings\r\n[utiUSecInt]\r\nCURCAI = 3\r\nhex=$1F\r\nneg=-0x10\r\n[utiUSecBool]\r\n"
                           "use001=1\r\nuse004=yes\r\n[utiUSecStr]\r\nFORCEDDIR=\"D:\\casio\\\"\r\nsq=' a '\r\n"
                           "nbsp=\xa0" "x\xa0\r\n[FzolMain]\r\nLeft=10\r\nTop=20\r\nWidth=640\r\nHeight=480\r\n";
    // A leading byte, one line of text, then the settings file itself.
    seed("fuzz_IniFile", QStringLiteral("settings"), "\x01" "new value\n" + ini);
    // raw() is needed because the first byte is NUL. The last line, k=1, ends without a line
    // break.
    seed("fuzz_IniFile", QStringLiteral("no-final-break"), raw("\x00\"quoted\"\n[S]\nk=1"));
    seed("fuzz_IniFile", QStringLiteral("placement"), "\x02" " 12 \n[FzolMain]\r\nLeft=1\r\nTop=2\r\nWidth=3\r\nHeight=4");

    // ZOLEN_SOURCE_DIR must be a string literal, since it is joined to the rest of the path at
    // compile time.
    QFile shipped(QStringLiteral(ZOLEN_SOURCE_DIR "/data/Zolen_Tra.ini"));
    require(shipped.open(QIODevice::ReadOnly), "reading the shipped translation file");
    const QByteArray texts = raw("Fichier\0Texte inconnu %s\0%d de %s\0Deux\nlignes\0  Erreur  \0");
    // Choice 3 sets both bits the target tests: bit 1 picks Dutch, bit 2 saves the new texts. The
    // NUL ends the file part, and the texts follow.
    seed("fuzz_Translator", QStringLiteral("shipped-dutch"), "\x03" + shipped.readAll() + '\0' + texts);
    // The [2067] section gives fmt as %s%n against %s in the source, so the directives differ. The
    // [1031] section translates scAuto100 alone.
    const QByteArray small = "[Custom Resource Strings]\r\nscAuto100=\"- Non lu\"\r\nscAuto101=\"%d fichiers\"\r\n"
                             "fmt=\"Erreur %s\"\r\n\r\n[2067]\r\nscAuto100=- Niet gelezen\r\nscAuto101=\"%d bestanden\"\r\n"
                             "fmt=\"Fout %s%n\"\r\n[1031]\r\nscAuto100=\"- Nicht gelesen\"\r\n";
    // Choice 2 leaves the language bit clear, which picks German, and still saves the new texts.
    seed("fuzz_Translator", QStringLiteral("small-german"), "\x02" + small + '\0' + texts);
}

void monthSeeds()
{
    // 2015/03 and 2015/3 are two folders for one month, while 2009, 2061, month 13 and abc fall
    // outside what is taken. The literal is split after the NUL because \0 followed by 2 would
    // read as one octal escape.
    seed("fuzz_StoreMonths", QStringLiteral("store"),
         raw("2015/03\n2015/3\n2015/12\n2009/01\n2015/13\nabc/01\n2060/1\n2061/01\n0002015/03\0"
             "2015\\03\r\n2014\\12\r\n"));
}

void journalSeeds()
{
    // Among the names are a 31 February, one in lower case and one a digit short.
    seed("fuzz_JournalList", QStringLiteral("spreadsheet-family"),
         raw("\x04J01032015.TXT\nJ31022015.TXT\nj15062016.txt\nJ0103201.TXT\nEJ010315.TXT\0"
             "  Z1 \x00REPORT\r\n\x80 12,50\r\n"));
    seed("fuzz_JournalList", QStringLiteral("report-family"),
         raw("\x03EJ010315.TXT\nEJ290215.TXT\nEJ311299.TXT\nEJ01031.TXT\nJ01032015.TXT\0"
             "\xe9\x00t\xe9\r\n"));
}

void writerSeeds()
{
    // Locale, sheet count, captions, frozen columns and rows, then cells: sheet, flags, column,
    // row (2 bytes), then a length and a text, or 8 bytes of a number (flags 0x40).
    QByteArray book = raw("\x01\x02" "FONCTIONS\nARTICLES EAN\n" "\x12");
    // Sheet 0, no flags, column 0, row 0, then length 9. The literal is split because the F after
    // \x09 would count as a further hex digit.
    book += raw("\x00\x00\x00\x00\x00\x09" "FONCTIONS");
    book += raw("\x00\x01\x02\x00\x03\x04" "12,5");
    book += raw("\x01\x02\x03\x00\x04\x04" "0,10");
    book += raw("\x01\x00\x01\x01\x00\x05" "-1E20");
    // Flags 0x40 make the target read eight bytes as a double, low byte first, with no length
    // before them.
    book += raw("\x00\x40\x05\x00\x06" "\x9a\x99\x99\x99\x99\x99\xb9\x3f"); // 0.1
    seed("fuzz_XlsWriter", QStringLiteral("two-sheets"), book);
    // Flag 0x04 makes each character two bytes, so length 2 covers the last four.
    seed("fuzz_XlsWriter", QStringLiteral("unicode"),
         raw("\x00\x01\xc3\x9c" "berblick \xe2\x82\xac\n\x00\x00\x04\x00\x00\x00\x02\x00\xe9\x20\xac"));
    // A colon is not allowed in an Excel sheet name.
    seed("fuzz_XlsWriter", QStringLiteral("bad-caption"), raw("\x02\x01" "a:b\n\x00\x00\x00\x00\x00\x00\x01" "1"));
}

void xmlSeeds()
{
    // A choice (0 text, 1 attribute, 2 number), then UTF-16 units, low byte first.
    const QString text = QString::fromUtf8("a & b < c > \"d\"\t\r\n_x0041_ \xc3\xa9\xe2\x82\xac") + QChar(1) + QChar(0xFFFE)
        + QChar(0xD800);
    // The text holds a literal _x0041_, which must not come back as A, and U+0001, U+FFFE and a
    // lone surrogate, which XML 1.0 cannot carry as characters.
    const QByteArray units(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    // As a plain C string this NUL would be empty and the choice byte would be lost.
    seed("fuzz_XmlStream", QStringLiteral("text"), raw("\x00") + units);
    seed("fuzz_XmlStream", QStringLiteral("attribute"), raw("\x01") + units);
    seed("fuzz_XmlStream", QStringLiteral("number"), raw("\x02" "\x9a\x99\x99\x99\x99\x99\xb9\x3f")); // 0.1
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    outputFolder = QString::fromLocal8Bit(argv[1]);
    reportSeeds();
    registerSheetSeeds();
    settingsSeeds();
    monthSeeds();
    journalSeeds();
    writerSeeds();
    xmlSeeds();
    return 0;
}
