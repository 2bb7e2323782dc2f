#pragma once
// Program-wide state: the register model, the option flags, the folder on the
// card, the folders of the local store, the activity log and the field
// splitter of register files. Also the small interfaces through which long
// work (imports, workbook builds) reports to whoever runs it: the window or
// the command line.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

// --- Register models: 1 to 7, 0 while none is chosen (settings key "CURCAI").
extern int CurrentModel;
// Display names, indexed by model - 1.
extern const QStringList ModelNames;
// The display name, empty outside 1 to 7.
QString ModelName(int model);

enum class TModelFamily { TextFiles, CsvFiles, SpreadsheetFiles };
// Models 4 and 6 write CSV files, 5 and 7 spreadsheets, the others text files.
TModelFamily ModelFamily(int model);
// The store's masks: report files in a month folder, journal files in the root.
QString ModelReportMask(int model);
QString ModelJournalMask(int model);

// CurrentModel from "CURCAI" (0 when missing), and written back to it.
void LoadCurrentModel();
void SaveCurrentModel();

// --- Option flags, loaded at start and saved at the end (program settings file).
extern bool optAllLines;
extern bool optShowZero;
extern bool optUse001;
extern bool optUse002;
extern bool optUse004;
extern bool optUse005;
extern bool optUse006;
extern bool optUse009;
extern bool optUse011;
extern bool optUse016;
extern bool optUse048;
extern bool optAutoImport;
extern bool optAlwaysReadAllDirs;
extern bool optIncludeX;
// When not empty, the folder on the card for every model ("\" or "/" accepted).
extern QString optForcedDir;

struct TOptionFlag {
    bool *Flag;
    QString Key;
    bool Default;
};
// The fourteen boolean flags with their keys and defaults, in table order.
const QList<TOptionFlag> &OptionFlags();

// Reads the flags and "FORCEDDIR" (defaults when missing) and clears JournalListUpToDate.
void LoadOptions();
// Writes every flag and "FORCEDDIR" under its own key.
void SaveOptions();

// The journal page has read the store since the last import.
extern bool JournalListUpToDate;

// --- Folders (trailing separator; created when missing, silently).
// The store root "DataXZ" beside the program.
QString DataFolder();
// Copies of the registers' spreadsheet files.
QString XlsFolder();
// A month folder of the store; year and month texts used unchanged.
QString MonthFolder(const QString &year, const QString &month);
// The list of finished card months.
QString DoneMonthsFile();

// Parts of the card folder that the demonstration installation changes: what
// comes before "CASIO" (empty normally) and the report folder ("XZ" normally).
extern QString SourcePrefix;
extern QString SourceReportFolder;
// The folder on the card for the current model, to be put after a volume's
// root; optForcedDir wins when set.
QString SourceFolder();

// --- Register files.
// Field n (from 1) of a register file line: quoted CSV fields for models 4
// and 6, plain comma-separated fields otherwise; "" beyond the last field.
QString CsvField(const QString &line, int n);
// Fields 1 to count of a line as CsvField gives them, as views into the line, in
// one pass: the report tables read every line of a month this way.
void CsvFieldViews(QStringView line, QStringView *fields, int count);

// --- Activity log and long work.
// Receives each log line; the window appends it to its log box, the command
// line prints it. Without a sink the log writes nothing.
using TLogSink = std::function<void(const QString &line)>;
void SetLogSink(TLogSink sink);

// Lets the window process pending events during long work (repaint, clicks).
// The window installs it; without one it does nothing.
using TBreatheHook = std::function<void()>;
void SetBreatheHook(TBreatheHook hook);
void LetWindowBreathe();

// One line in the activity log, then a breath for the window.
void LogLine(const QString &text);
// The error line of the log: " - Erreur:" (translated) and the message.
void LogError(const QString &message);
// Fills the format (%s, %d, %%) with the arguments, then LogLine.
void LogFmt(const QString &format, const QVariantList &arguments);

// The bars of a long run: files of a run, and the month folders around them.
enum class TProgressBar { Files, Dirs };

// Shows the progress of long work; the window as progress bars.
class TProgressSink {
public:
    virtual ~TProgressSink() = default;
    virtual void ProgressStart(TProgressBar bar, const QString &caption, int maximum) = 0;
    virtual void ProgressPosition(TProgressBar bar, int position) = 0;
    virtual void ProgressEnd(TProgressBar bar) = 0;
};

// Installs the sink (not owned); nullptr: progress is not shown.
void SetProgressSink(TProgressSink *sink);
void ProgressStart(TProgressBar bar, const QString &caption, int maximum);
void ProgressPosition(TProgressBar bar, int position);
void ProgressEnd(TProgressBar bar);

// Hides a progress bar when the work leaves its scope, also on an error.
class TProgressShown {
public:
    explicit TProgressShown(TProgressBar bar) : bar(bar) {}
    ~TProgressShown() { ProgressEnd(bar); }
    TProgressShown(const TProgressShown &) = delete;
    TProgressShown &operator=(const TProgressShown &) = delete;

private:
    TProgressBar bar;
};
