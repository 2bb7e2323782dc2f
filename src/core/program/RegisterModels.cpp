/*
 * Ties a model number to its display name, its file family and its file masks, and splits the
 * lines of those files into fields. The family decides both the report mask and the separator, so
 * moving a model to another family changes which files are looked for and how they are parsed. The
 * splitting works on views into the line; csvField copies out just the one field asked for.
 */
#include "RegisterModels.h"

#include "settings/IniFile.h"
#include "text/TextHelpers.h"
#include "text/Translate.h"

#include <QVarLengthArray>

namespace zolen {

const QStringList modelNames = {
    QStringLiteral("QT-6000"),
    QStringLiteral("QT-6100"),
    QStringLiteral("QT-6600"),
    QStringLiteral("S3000/S400/C3500/C450-M/S"),
    QStringLiteral("VR1/2/70-00 (belge no FDM)"),
    QStringLiteral("SE-S100"),
    QStringLiteral("VR Android"),
};

namespace {

const QString currentModelKey = QStringLiteral("CURCAI");

} // namespace

QString modelName(int model)
{
    if (model < 1 || model > modelNames.size())
        return QString();
    // A note in brackets is French words; the model's own name is never translated.
    const QString &name = modelNames[model - 1];
    const qsizetype note = name.indexOf(QStringLiteral(" ("));
    if (note < 0 || !name.endsWith(u')'))
        return name;
    // For "VR1/2/70-00 (belge no FDM)" note is 11 and the size 26: the first 13 characters are
    // kept, the 12 of "belge no FDM" are translated, and the bracket is put back.
    return name.left(note + 2) + translate(name.mid(note + 2, name.size() - note - 3)) + u')';
}

ModelFamily modelFamily(int model)
{
    switch (model) {
    case 4:
    case 6:
        return ModelFamily::CsvFiles;
    case 5:
    case 7:
        return ModelFamily::SpreadsheetFiles;
    // Model 0, none chosen yet, also lands here and gets the text file masks.
    default:
        return ModelFamily::TextFiles;
    }
}

QString reportMaskOf(int model)
{
    switch (modelFamily(model)) {
    case ModelFamily::CsvFiles:
        return QStringLiteral("Z*.CSV");
    case ModelFamily::SpreadsheetFiles:
        return QStringLiteral("XZ*.CSV");
    default:
        return QStringLiteral("Z*.TXT");
    }
}

QString journalMaskOf(int model)
{
    return modelFamily(model) == ModelFamily::SpreadsheetFiles ? QStringLiteral("J*.TXT")
                                                                : QStringLiteral("EJ*.TXT");
}

int loadCurrentModel()
{
    return readSettingInt(currentModelKey, 0);
}

void saveCurrentModel(int model)
{
    writeSettingInt(currentModelKey, model);
}

namespace {

// The next separator ("," or the three characters "," in quotes) at or after from, -1 when
// none. A plain scan: every line of a month passes here, the library's search costs more
// than the splitting itself.
qsizetype findSeparator(QStringView line, bool quoted, qsizetype from)
{
    const char16_t *text = line.utf16();
    const qsizetype size = line.size();
    if (!quoted) {
        for (qsizetype at = from; at < size; ++at)
            if (text[at] == u',')
                return at;
        return -1;
    }
    for (qsizetype at = from; at + 2 < size; ++at)
        if (text[at] == u'"' && text[at + 1] == u',' && text[at + 2] == u'"')
            return at;
    return -1;
}

} // namespace

// The caller provides room for count views, and they stay valid only as long as the line's own
// text.
void splitCsvFields(QStringView line, int model, QStringView *fields, int count)
{
    const bool quoted = modelFamily(model) == ModelFamily::CsvFiles;
    const qsizetype separatorSize = quoted ? 3 : 1;
    const QChar quote = QLatin1Char('"');
    qsizetype start = 0;
    for (int n = 0; n < count; ++n) {
        QStringView field;
        if (start <= line.size()) {
            const qsizetype at = findSeparator(line, quoted, start);
            field = line.mid(start, at < 0 ? line.size() - start : at - start);
            // One past the end marks the line as used up, so the remaining fields come out empty.
            // A start equal to the size is still a field: "1," gives "1", then an empty second
            // field.
            start = at < 0 ? line.size() + 1 : at + separatorSize;
        }
        field = trimControls(field);
        // The separator takes the quotes between fields with it, so only the outer ones are left:
        // "A","B" splits into "A and B", and each side is stripped on its own.
        if (quoted) {
            if (field.size() > 1 && field.front() == quote)
                field = field.sliced(1);
            if (field.size() > 1 && field.back() == quote)
                field.chop(1);
        } else if (field.size() > 2 && field.front() == quote) {
            field = field.sliced(1, field.size() - 2);
        }
        fields[n] = trimControls(field);
    }
}

QString csvField(const QString &line, int model, int n)
{
    if (n < 1)
        return QString();
    QVarLengthArray<QStringView, 8> fields(n);
    splitCsvFields(line, model, fields.data(), n);
    return fields[n - 1].toString();
}

} // namespace zolen
