/*
 * Shows the days that have a journal beside the text of the chosen day, and searches the journals'
 * lines between two days. A Scan message fills the day list; choosing a day there loads its text
 * and marks the searched words in it. A search runs on a copy of the list, and the lines it finds
 * go into a second list as they arrive. Choosing a found line selects its day in the first list,
 * which loads the text, and then moves to the line.
 */
#include "JournalPage.h"

#include "JournalSearchRun.h"
#include "PageMessages.h"
#include "WindowSettings.h"

#include "journals/JournalSearch.h"
#include "journals/JournalText.h"
#include "program/StoreFolders.h"
#include "settings/IniFile.h"
#include "text/TextHelpers.h"
#include "text/Translate.h"

#include <QAbstractListModel>
#include <QDateEdit>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTextBlock>

namespace zolen {

// The list asks for an item's text when it draws it, with the model current then.
class JournalListModel : public QAbstractListModel {
public:
    // Keeps a reference to the page's list, not a copy: a scan changes what data() reads at once,
    // so listChanged() must follow each scan.
    explicit JournalListModel(const JournalList &journals, QObject *parent)
        : QAbstractListModel(parent), journals(journals)
    {
    }
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : shownCount; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Between a scan and listChanged() the views may still ask for rows that the shorter list
        // no longer has.
        if (role != Qt::DisplayRole || index.row() >= journals.count())
            return {};
        return JournalList::itemText(journals.entry(index.row()).date, windowSettings().model);
    }
    void listChanged()
    {
        beginResetModel();
        shownCount = journals.count();
        endResetModel();
    }

private:
    const JournalList &journals;
    // The row count the views know; it changes only inside a reset, whatever the list holds
    // meanwhile.
    int shownCount = 0;
};

// The lines found, as the search hands them over; a line keeps its journal's day and
// name, so that it leads to its journal also after the list has been scanned again.
class FoundLinesModel : public QAbstractListModel {
public:
    // Holds the day and name themselves, not the match's journal index, which means nothing
    // outside the list that was searched. Line numbers count from 1.
    struct FoundLine {
        double date;
        QString name;
        int lineNumber;
        QString line;
    };
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(lines.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (index.row() >= lines.size())
            return {};
        const FoundLine &found = lines.at(index.row());
        if (role == Qt::DisplayRole)
            return dateToShortText(found.date) + QLatin1Char(' ') + QString::number(found.lineNumber)
                + QLatin1String(": ") + found.line.simplified(); // narrow list: runs of spaces shown as one
        // The tooltip gives the journal's name instead of its day and keeps the line's own
        // spacing, which the list squeezes.
        if (role == Qt::ToolTipRole)
            return found.name + QLatin1Char(' ') + QString::number(found.lineNumber) + QLatin1String(": ") + found.line;
        return {};
    }
    const FoundLine &lineAt(int row) const { return lines.at(row); }
    void clear()
    {
        beginResetModel();
        lines.clear();
        endResetModel();
    }
    // The list passed must be the one the search ran on, as each match names its journal by its
    // index there.
    void append(const JournalList &searched, const QList<JournalMatch> &matches)
    {
        // The last row is inclusive: with 3 lines held and 2 arriving, rows 3 to 4 are announced.
        // An empty batch would give a last row before the first; JournalSearchRun emits none.
        beginInsertRows({}, int(lines.size()), int(lines.size() + matches.size()) - 1);
        for (const JournalMatch &match : matches) {
            const JournalEntry &journal = searched.entry(match.journal);
            lines.append({journal.date, journal.name, match.lineNumber, match.line});
        }
        endInsertRows();
    }

private:
    QList<FoundLine> lines;
};

namespace {

// The widths used when none are stored.
constexpr int listWidth = 167;
constexpr int textWidth = 376;
// Both the least width a pane can be dragged to and the lower limit for a stored width.
constexpr int narrowest = 60;
constexpr int widest = 4000;

} // namespace

JournalPage::JournalPage(QObject *mainWindow, QWidget *parent) : QWidget(parent), mainWindow(mainWindow)
{
    listModel = new JournalListModel(journals, this);
    dates = new QListView(this);
    dates->setObjectName("lbDates");
    dates->setModel(listModel);
    // Lets the view measure one item for all, which keeps a long list quick.
    dates->setUniformItemSizes(true);
    dates->setEditTriggers(QAbstractItemView::NoEditTriggers);
    text = new QPlainTextEdit(this);
    text->setObjectName("cxMemo1");
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setProperty("tag", 99); // a journal is shown as the register wrote it
    // The search above the days: text, days from and to, the count, the lines found.
    searchField = new QLineEdit(this);
    searchField->setObjectName("edSearch");
    auto *searchButton = new QPushButton(QStringLiteral("Rechercher"), this);
    searchButton->setObjectName("btnSearch");
    fromDay = new QDateEdit(this);
    fromDay->setObjectName("deFrom");
    toDay = new QDateEdit(this);
    toDay->setObjectName("deTo");
    for (QDateEdit *day : {fromDay, toDay}) {
        day->setCalendarPopup(true);
        day->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        // Only a starting value: the first scan that finds journals replaces both days.
        day->setDate(QDate::currentDate());
    }
    foundCount = new QLabel(this);
    foundCount->setObjectName("lblFound");
    foundCount->setProperty("tag", 99); // filled in the chosen language when a search ends
    foundModel = new FoundLinesModel(this);
    foundLines = new QListView(this);
    foundLines->setObjectName("lbFound");
    foundLines->setModel(foundModel);
    foundLines->setUniformItemSizes(true);
    foundLines->setEditTriggers(QAbstractItemView::NoEditTriggers);
    search = new JournalSearchRun(this);

    auto *searchBox = new QWidget(this);
    auto *searchLayout = new QGridLayout(searchBox);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    auto *fromCaption = new QLabel(QStringLiteral("Du"), this);
    fromCaption->setObjectName("lblFrom");
    auto *toCaption = new QLabel(QStringLiteral("au"), this);
    toCaption->setObjectName("lblTo");
    searchLayout->addWidget(searchField, 0, 0, 1, 2);
    searchLayout->addWidget(fromCaption, 1, 0);
    searchLayout->addWidget(fromDay, 1, 1);
    searchLayout->addWidget(toCaption, 2, 0);
    searchLayout->addWidget(toDay, 2, 1);
    searchLayout->addWidget(searchButton, 3, 0, 1, 2);
    searchLayout->addWidget(foundCount, 4, 0, 1, 2);
    searchLayout->setColumnStretch(1, 1);
    foundLines->hide(); // until a search has been asked for
    auto *lists = new QSplitter(Qt::Vertical, this);
    lists->setObjectName("splitFound");
    lists->addWidget(foundLines);
    lists->addWidget(dates);
    lists->setChildrenCollapsible(false);
    lists->setStretchFactor(1, 1);
    auto *column = new QWidget(this);
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->addWidget(searchBox);
    columnLayout->addWidget(lists, 1);

    // The list, then the text, which grows with the window.
    splitter = new QSplitter(this);
    splitter->setObjectName("cxSplitter2");
    splitter->addWidget(column);
    splitter->addWidget(text);
    splitter->setChildrenCollapsible(false); // a pane dragged to nothing could never be found again
    column->setMinimumWidth(narrowest);
    text->setMinimumWidth(narrowest);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({listWidth, textWidth});
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    // Connected after setModel(), which gives a view a new selection model; a connection made
    // earlier would hang on the old one.
    connect(dates->selectionModel(), &QItemSelectionModel::currentChanged, this, &JournalPage::showChosenJournal);
    connect(searchField, &QLineEdit::returnPressed, this, &JournalPage::startSearch);
    connect(searchButton, &QPushButton::clicked, this, &JournalPage::startSearch);
    connect(foundLines->selectionModel(), &QItemSelectionModel::currentChanged, this, &JournalPage::showFoundLine);
    connect(search, &JournalSearchRun::found, this, [this](const QList<JournalMatch> &matches) {
        // Batches are read against the copy that was searched, since the page's own list may have
        // been scanned again meanwhile.
        foundModel->append(searchedJournals, matches);
    });
    connect(search, &JournalSearchRun::finished, this, &JournalPage::showSearchState);
}

void JournalPage::start()
{
    text->clear();
    // Stored widths are brought into range: 20 becomes 60, and 9000 becomes 4000.
    const int list = qBound(narrowest, readSettingInt(QStringLiteral("jnx1"), listWidth), widest);
    const int shown = qBound(narrowest, readSettingInt(QStringLiteral("jnx2"), textWidth), widest);
    splitter->setSizes({list, shown});
}

void JournalPage::saveSettings()
{
    // A page never shown was never laid out: its widths are no one's choice, and the stored ones stay.
    if (!laidOut)
        return;
    // In the order the panes were added: the list column, then the text.
    const QList<int> sizes = splitter->sizes();
    writeSettingInt(QStringLiteral("jnx1"), sizes.value(0));
    writeSettingInt(QStringLiteral("jnx2"), sizes.value(1));
}

void JournalPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    laidOut = true;
}

bool JournalPage::event(QEvent *event)
{
    if (event->type() == PageMessageEvent::typeOf(PageMessage::Scan)) {
        scanJournals();
        return true;
    }
    return QWidget::event(event);
}

void JournalPage::scanJournals()
{
    // Coming back to the tab without a new import keeps the chosen day and the search days as they
    // were.
    if (listUpToDate)
        return;
    journals.scan(storeRootFolder(), windowSettings().model);
    // The reset also leaves the list without a current day, so choosing row 0 below counts as a
    // change and loads the text even when the same day was shown before.
    listModel->listChanged();
    if (journals.count() > 0) {
        // The search spans the store's days until the user narrows it.
        fromDay->setDate(dayNumberToDate(journals.entry(journals.count() - 1).date));
        // The list runs newest first: of 3 journals, entry 2 gives the first day and entry 0 the
        // last.
        toDay->setDate(dayNumberToDate(journals.entry(0).date));
        dates->setCurrentIndex(listModel->index(0)); // shows the newest day's journal
    }
    // Set for an empty store too, which is then not scanned again until an import has run.
    listUpToDate = true;
}

// Runs whenever the current day changes, by the user, a scan or a found line. When the journal
// cannot be read, the text shown before stays.
void JournalPage::showChosenJournal()
{
    const QModelIndex chosen = dates->currentIndex();
    if (!chosen.isValid() || chosen.row() >= journals.count())
        return;
    QString shown;
    if (readJournalText(journals.entry(chosen.row()).path, shown)) {
        text->setPlainText(shown);
        // The marks belong to positions in the old text and must be worked out again for the new
        // one.
        markMatches();
    }
}

void JournalPage::startSearch()
{
    // No batch of the previous search can slip in before it is cancelled below: batches come
    // through the event loop, which does not run in between.
    foundModel->clear();
    // Kept apart from the field, so that typing there does not change the marks until the next
    // search.
    searchedText = searchField->text();
    markMatches();
    foundLines->setVisible(!searchedText.isEmpty());
    if (searchedText.isEmpty()) {
        search->cancel();
        foundCount->clear();
        return;
    }
    // Keeps the matches' journal indexes valid when a scan changes the page's list during the
    // search.
    searchedJournals = journals;
    search->start(searchedJournals, {searchedText, fromDay->date(), toDay->date()});
    showSearchState();
}

// Called right after a start and again at finished(). JournalSearchRun clears its running flag
// before that signal, so the second call shows the final count.
void JournalPage::showSearchState()
{
    const int count = foundModel->rowCount();
    if (search->isRunning())
        foundCount->setText(translate("Recherche...") + QLatin1Char(' ') + QString::number(count));
    else if (count == 0)
        foundCount->setText(translate("Aucune ligne trouvée"));
    else if (count == 1)
        foundCount->setText(translate("1 ligne trouvée"));
    else
        foundCount->setText(fillFormat(translate("%d lignes trouvées"), {count}));
}

void JournalPage::showFoundLine()
{
    const QModelIndex chosen = foundLines->currentIndex();
    if (!chosen.isValid())
        return;
    const FoundLinesModel::FoundLine &found = foundModel->lineAt(chosen.row());
    // Looked up by name, because a scan since the search may have moved the journal to another
    // row.
    const int index = journals.indexOfName(found.name);
    if (index < 0)
        return; // gone from the store since the search
    // The change of day calls showChosenJournal() before this returns, so the lines below already
    // work on the right text. A day already current is not read again.
    if (dates->currentIndex().row() != index)
        dates->setCurrentIndex(listModel->index(index));
    QTextCursor line(text->document()->findBlockByNumber(found.lineNumber - 1));
    line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    text->setTextCursor(line);
    text->centerCursor();
}

void JournalPage::markMatches()
{
    QList<QTextEdit::ExtraSelection> marks;
    const JournalMatcher matcher(searchedText);
    QTextCharFormat marked;
    marked.setBackground(QColor(255, 230, 0));
    // Fixed with the yellow, so that marked text stays readable under a dark colour scheme.
    marked.setForeground(Qt::black);
    for (const qsizetype position : matcher.positionsIn(text->toPlainText())) {
        QTextEdit::ExtraSelection mark{QTextCursor(text->document()), marked};
        // Sets the anchor, and the next call extends from it: a match at 40 of length 5 selects 40
        // to 45.
        mark.cursor.setPosition(int(position));
        mark.cursor.setPosition(int(position + matcher.length()), QTextCursor::KeepAnchor);
        marks.append(mark);
    }
    // Replaces the earlier marks as a whole, so a text without matches loses them.
    text->setExtraSelections(marks);
}

} // namespace zolen
