/*
 * Holds the program-wide settings and answers the questions that depend on them. The current model
 * decides the file masks, the folder on the card and how a register line is split, so it has to be
 * set, as LoadCurrentModel does, before those functions are called. Options travel between the
 * globals and the settings file through one table that loading and saving both walk. Log lines,
 * window breaths and progress go to receivers installed at run time and are dropped while none is
 * installed.
 */
#include "zolUglobal.h"

#include "app/utiUglobal.h"
#include "common/utiUStrings.h"
#include "localisation/utiULocaTraduc.h"
#include "settings/utiUIniFiles.h"

#include <QVarLengthArray>

int CurrentModel = 0;

// The order is tied to the model numbers: the settings file stores the number, so a name inserted
// in the middle would shift a choice already saved.
const QStringList ModelNames = {
    QStringLiteral("QT-6000"),
    QStringLiteral("QT-6100"),
    QStringLiteral("QT-6600"),
    QStringLiteral("S3000/S400/C3500/C450-M/S"),
    QStringLiteral("VR1/2/70-00 (belge no FDM)"),
    QStringLiteral("SE-S100"),
    QStringLiteral("VR Android"),
};

// These initial values hold until LoadOptions runs; from then on a missing key takes the default
// in the OptionFlags table, so the two have to agree.
bool optAllLines = false;
bool optShowZero = false;
bool optUse001 = true;
bool optUse002 = true;
bool optUse004 = true;
bool optUse005 = true;
bool optUse006 = true;
bool optUse009 = true;
bool optUse011 = true;
bool optUse016 = true;
bool optUse048 = true;
bool optAutoImport = true;
bool optAlwaysReadAllDirs = true;
bool optIncludeX = false;
QString optForcedDir;

bool JournalListUpToDate = false;

QString SourcePrefix;
QString SourceReportFolder = QStringLiteral("XZ");

namespace {

const QString currentModelKey = QStringLiteral("CURCAI");
const QString forcedDirKey = QStringLiteral("FORCEDDIR");

TLogSink logSink;
TBreatheHook breatheHook;
TProgressSink *progressSink = nullptr;

} // namespace

QString ModelName(int model)
{
    // Model 4 reads ModelNames[3]; 0 and 8 fail the range test and give an empty text.
    return model >= 1 && model <= ModelNames.size() ? ModelNames[model - 1] : QString();
}

TModelFamily ModelFamily(int model)
{
    switch (model) {
    case 4:
    case 6:
        return TModelFamily::CsvFiles;
    case 5:
    case 7:
        return TModelFamily::SpreadsheetFiles;
    // Covers models 1 to 3, and also 0 while no model is chosen.
    default:
        return TModelFamily::TextFiles;
    }
}

QString ModelReportMask(int model)
{
    switch (ModelFamily(model)) {
    case TModelFamily::CsvFiles:
        return QStringLiteral("Z*.CSV");
    case TModelFamily::SpreadsheetFiles:
        return QStringLiteral("XZ*.CSV");
    default:
        return QStringLiteral("Z*.TXT");
    }
}

QString ModelJournalMask(int model)
{
    return ModelFamily(model) == TModelFamily::SpreadsheetFiles ? QStringLiteral("J*.TXT")
                                                                : QStringLiteral("EJ*.TXT");
}

void LoadCurrentModel()
{
    CurrentModel = IniReadInt(currentModelKey, 0);
}

void SaveCurrentModel()
{
    IniWriteInt(currentModelKey, CurrentModel);
}

const QList<TOptionFlag> &OptionFlags()
{
    // Each entry points at the global itself, which is how LoadOptions and SaveOptions reach it. A
    // flag without an entry here would be neither read nor written by them.
    static const QList<TOptionFlag> flags = {
        {&optAllLines, QStringLiteral("ALLLINES"), false},
        {&optShowZero, QStringLiteral("SHOWZERO"), false},
        {&optUse001, QStringLiteral("use001"), true},
        {&optUse002, QStringLiteral("use002"), true},
        {&optUse004, QStringLiteral("use004"), true},
        {&optUse005, QStringLiteral("use005"), true},
        {&optUse006, QStringLiteral("use006"), true},
        {&optUse009, QStringLiteral("use009"), true},
        {&optUse011, QStringLiteral("use011"), true},
        {&optUse016, QStringLiteral("use016"), true},
        {&optUse048, QStringLiteral("use048"), true},
        {&optAutoImport, QStringLiteral("autoImport"), true},
        {&optAlwaysReadAllDirs, QStringLiteral("AlwaysReadAllDirs"), true},
        {&optIncludeX, QStringLiteral("IncludeX"), false},
    };
    return flags;
}

void LoadOptions()
{
    for (const TOptionFlag &option : OptionFlags())
        *option.Flag = IniReadBool(option.Key, option.Default);
    optForcedDir = IniReadStr(forcedDirKey, QString());
    JournalListUpToDate = false;
}

void SaveOptions()
{
    for (const TOptionFlag &option : OptionFlags())
        IniWriteBool(option.Key, *option.Flag);
    IniWriteStr(forcedDirKey, optForcedDir);
}

QString DataFolder()
{
    return ProgramSubFolderSlash(QStringLiteral("DataXZ"));
}

QString XlsFolder()
{
    return ProgramSubFolderSlash(QStringLiteral("DataXZ"), QStringLiteral("xls"));
}

QString MonthFolder(const QString &year, const QString &month)
{
    return ProgramSubFolderSlash(QStringLiteral("DataXZ"), year, month);
}

QString DoneMonthsFile()
{
    // The file sits in the program folder itself, not in DataXZ.
    return ProgramFolderSlash() + QStringLiteral("Zolen-D.txt");
}

QString SourceFolder()
{
    if (!optForcedDir.isEmpty())
        return NativePath(optForcedDir);
    if (CurrentModel == 7)
        return NativePath(QStringLiteral("\\Android\\data\\vhecrstd.reg\\files\\pos\\export\\"));
    if (CurrentModel == 5)
        return NativePath(QStringLiteral("\\pos\\export\\"));
    const QString modelFolder = CurrentModel == 3   ? QStringLiteral("QT6600")
                                : CurrentModel == 4 ? QStringLiteral("SE3000")
                                : CurrentModel == 6 ? QStringLiteral("SES100")
                                                    : QStringLiteral("QT6000");
    // The prefix is a folder of this computer: already native, left as it is.
    return SourcePrefix + NativePath(QStringLiteral("\\CASIO\\") + modelFolder + QLatin1Char('\\')
                                     + SourceReportFolder + QLatin1Char('\\'));
}

// The separator's first character is found by the fast single-character search:
// the general substring search costs more than the splitting itself on report files.
namespace {
// The separator must not be empty, since its first character is taken. Looking for "," with its
// quotes in a"b","c stops at the quote at 1, finds no match there, and returns 3.
qsizetype FindSeparator(QStringView line, QStringView separator, qsizetype from)
{
    for (qsizetype at = line.indexOf(separator.front(), from); at >= 0;
         at = line.indexOf(separator.front(), at + 1)) {
        if (line.sliced(at).startsWith(separator))
            return at;
    }
    return -1;
}
} // namespace

// The array needs room for count views, which stay valid only as long as the line's text. With
// quoted fields the line "001","12","5" is cut at each "," so the first piece keeps its opening
// quote and the last its closing one; both are removed below, giving 001, 12 and 5.
void CsvFieldViews(QStringView line, QStringView *fields, int count)
{
    const bool quoted = ModelFamily(CurrentModel) == TModelFamily::CsvFiles;
    const QStringView separator = quoted ? QStringView(u"\",\"") : QStringView(u",");
    const QChar quote = QLatin1Char('"');
    qsizetype start = 0;
    for (int n = 0; n < count; ++n) {
        QStringView field;
        if (start <= line.size()) {
            const qsizetype at = FindSeparator(line, separator, start);
            field = line.mid(start, at < 0 ? line.size() - start : at - start);
            // One past the size means the line is used up, and the remaining fields stay empty. A
            // start equal to the size is still a field: the empty one after a trailing separator.
            start = at < 0 ? line.size() + 1 : at + separator.size();
        }
        // Trimmed before the quote tests, which look only at the outermost characters, and again
        // at the end because removing quotes exposes new ones.
        field = TrimControls(field);
        if (quoted) {
            if (field.size() > 1 && field.front() == quote)
                field = field.sliced(1);
            if (field.size() > 1 && field.back() == quote)
                field.chop(1);
        } else if (field.size() > 2 && field.front() == quote) {
            field = field.sliced(1, field.size() - 2);
        }
        fields[n] = TrimControls(field);
    }
}

// Splits the line up to field n and copies that field, so the result outlives the line. Reading
// many columns this way splits the start of the line again each time; CsvFieldViews does it once.
QString CsvField(const QString &line, int n)
{
    if (n < 1)
        return QString();
    QVarLengthArray<QStringView, 8> fields(n);
    CsvFieldViews(line, fields.data(), n);
    return fields[n - 1].toString();
}

void SetLogSink(TLogSink sink)
{
    logSink = std::move(sink);
}

void SetBreatheHook(TBreatheHook hook)
{
    breatheHook = std::move(hook);
}

void LetWindowBreathe()
{
    if (breatheHook)
        breatheHook();
}

void LogLine(const QString &text)
{
    // Without a sink the breath is skipped too, so work that has to keep the window alive in that
    // case calls LetWindowBreathe itself.
    if (!logSink)
        return;
    logSink(text);
    LetWindowBreathe();
}

void LogError(const QString &message)
{
    LogLine(QStringLiteral(" - ") + Translate("Erreur") + QStringLiteral(":") + message);
}

void LogFmt(const QString &format, const QVariantList &arguments)
{
    LogLine(Format(format, arguments));
}

// Only the pointer is kept: the sink must outlive its use here or be replaced with nullptr before
// it is destroyed.
void SetProgressSink(TProgressSink *sink)
{
    progressSink = sink;
}

void ProgressStart(TProgressBar bar, const QString &caption, int maximum)
{
    if (progressSink)
        progressSink->ProgressStart(bar, caption, maximum);
}

void ProgressPosition(TProgressBar bar, int position)
{
    if (progressSink)
        progressSink->ProgressPosition(bar, position);
}

void ProgressEnd(TProgressBar bar)
{
    if (progressSink)
        progressSink->ProgressEnd(bar);
}
