// The .xls writer fed arbitrary books through the book operations (texts, numbers, frozen
// rows and columns): the saved file reads back through FreeXL with the same sheets and the
// texts the user sees, or the save refuses with a message and the file that stood at the
// path is left whole.
#include "FuzzSupport.h"

#include "text/TextHelpers.h"
#include "xls/Workbook.h"

#include <QLocale>

#include <cmath>
#include <cstring>

using namespace zolen;
using namespace zolen::fuzz;

namespace {

const char *const localeNames[] = {"C", "fr_FR", "en_US", "de_DE"};

// FreeXL hands texts over as C strings: what it reads back ends at the first NUL character.
QString upToNul(const QString &text)
{
    return text.left(text.indexOf(QChar(0)));
}

// What a spreadsheet shows for a cell: a number in the general format (as its text when the
// file cannot carry it); a text that reads as a number in the user's locale as that number,
// unless the cell is formatted as text or the number is one the file cannot carry.
QString shownText(const WorkbookSheet &sheet, const SheetCell &cell)
{
    if (cell.holdsNumber())
        return generalFloatText(cell.number());
    const QString text = sheet.text(cell).toString();
    const CellStyle style = cell.style();
    double value;
    if (style.textFormat || !tryLocaleTextToFloat(text, value) || !std::isfinite(value)
        || std::fpclassify(value) == FP_SUBNORMAL)
        return upToNul(text);
    return generalFloatText(value);
}

QString textOf(FuzzInput &input, quint8 flags)
{
    const int length = input.byte();
    QString text;
    for (int i = 0; i < length && !input.atEnd(); ++i) {
        // Mostly single bytes (digits, signs and separators reach the number rule), now and
        // then whole UTF-16 units.
        if (flags & 0x04)
            text += QChar(char16_t(input.byte() << 8 | input.byte()));
        else
            text += QChar(input.byte());
    }
    if ((flags & 0xC0) == 0xC0)
        text = text.repeated(32768 / std::max<qsizetype>(text.size(), 1) + 1);
    // The program's texts come from Windows-1252 files and UTF-8: never a lone surrogate.
    return QString::fromUtf8(text.toUtf8());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = fuzzHome() + QStringLiteral("/book.xls");
    static const QByteArray oldFile = "the workbook saved before";
    FuzzInput input(data, size);
    QLocale::setDefault(QLocale(QString::fromLatin1(localeNames[input.choice(4)])));

    Workbook book;
    const int sheets = input.choice(5);
    for (int i = 0; i < sheets; ++i)
        appendSheet(book, QString::fromUtf8(input.takeUntil('\n')));
    const quint8 frozen = input.byte();
    for (int i = 0; i < sheets; ++i)
        sheetAt(book, i).freeze(frozen & 0x03, frozen >> 2 & 0x07);
    while (sheets > 0 && !input.atEnd()) {
        WorkbookSheet &sheet = sheetAt(book, input.choice(sheets));
        const quint8 flags = input.byte();
        const int column = input.byte() + ((flags & 0x30) == 0x30 ? 256 : 0);
        // Up to 4,096 rows: reading back walks every cell up to the last one, and a sheet of the
        // full 65,536 rows takes the reader minutes under the sanitizers. Now and then one more
        // row than the format holds.
        const int row = ((input.byte() << 8 | input.byte()) & 0x0FFF) + ((flags & 0x18) == 0x18 ? 65536 : 0);
        const CellStyle style{bool(flags & 0x01), bool(flags & 0x02)};
        if ((flags & 0xC0) == 0x40) {
            double value;
            QByteArray bits;
            while (bits.size() < qsizetype(sizeof value))
                bits += char(input.byte());
            std::memcpy(&value, bits.constData(), sizeof value);
            setCellNumber(sheet, column, row, value, style);
        } else {
            setCellRecord(sheet, column, row, {textOf(input, flags), style});
        }
    }

    writeBytes(path, oldFile);
    try {
        saveWorkbook(book, path);
    } catch (const Error &error) {
        require(!error.message().isEmpty(), "a refusal says why");
        require(readBytes(path) == oldFile, "a refused save leaves the old file whole");
        require(filesBelow(fuzzHome()) == QStringList{QStringLiteral("book.xls")}, "no partial file beside it");
        return 0;
    }

    Workbook loaded;
    try {
        loadWorkbook(loaded, path);
    } catch (const Error &error) {
        require(false, qPrintable(QStringLiteral("the saved file reads back: ") + error.message()));
    }
    require(sheetCountOf(loaded) == sheets, "every sheet read back");
    for (int i = 0; i < sheets; ++i) {
        const WorkbookSheet &saved = sheetAt(book, i);
        const WorkbookSheet &read = sheetAt(loaded, i);
        require(captionOf(read) == upToNul(captionOf(saved)), "sheet names read back");
        qsizetype cells = 0;
        for (int row = 0; row < saved.rowCount(); ++row) {
            for (const SheetCell &cell : saved.row(row)) {
                const QString shown = shownText(saved, cell);
                if (shown.isEmpty())
                    continue;
                ++cells;
                require(cellRecordAt(read, cell.column(), row).text == shown,
                        qPrintable(QStringLiteral("cell text read back at %1,%2").arg(cell.column()).arg(row)));
            }
        }
        require(read.cellCount() == cells, "no cell more or less");
    }
    return 0;
}
