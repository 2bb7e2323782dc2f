#include "JournalPage.h"

#include "WindowSettings.h"
#include "journals/JournalText.h"
#include "PageMessages.h"
#include "settings/IniFile.h"
#include "program/StoreFolders.h"

#include <QAbstractListModel>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListView>
#include <QPlainTextEdit>
#include <QSplitter>

namespace zolen {

// The list asks for an item's text when it draws it, with the model current then.
class JournalListModel : public QAbstractListModel {
public:
    explicit JournalListModel(const JournalList &journals, QObject *parent)
        : QAbstractListModel(parent), journals(journals)
    {
    }
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : shownCount; }
    QVariant data(const QModelIndex &index, int role) const override
    {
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
    int shownCount = 0;
};

namespace {

constexpr int listWidth = 167;
constexpr int textWidth = 376;
constexpr int narrowest = 60;
constexpr int widest = 4000;

} // namespace

JournalPage::JournalPage(QObject *mainWindow, QWidget *parent) : QWidget(parent), mainWindow(mainWindow)
{
    listModel = new JournalListModel(journals, this);
    dates = new QListView(this);
    dates->setObjectName("lbDates");
    dates->setModel(listModel);
    dates->setUniformItemSizes(true);
    dates->setEditTriggers(QAbstractItemView::NoEditTriggers);
    text = new QPlainTextEdit(this);
    text->setObjectName("cxMemo1");
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setProperty("tag", 99); // a journal is shown as the register wrote it
    // The list, then the text, which grows with the window.
    splitter = new QSplitter(this);
    splitter->setObjectName("cxSplitter2");
    splitter->addWidget(dates);
    splitter->addWidget(text);
    splitter->setChildrenCollapsible(false); // a pane dragged to nothing could never be found again
    dates->setMinimumWidth(narrowest);
    text->setMinimumWidth(narrowest);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({listWidth, textWidth});
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    connect(dates->selectionModel(), &QItemSelectionModel::currentChanged, this, &JournalPage::showChosenJournal);
}

void JournalPage::start()
{
    text->clear();
    const int list = qBound(narrowest, readSettingInt(QStringLiteral("jnx1"), listWidth), widest);
    const int shown = qBound(narrowest, readSettingInt(QStringLiteral("jnx2"), textWidth), widest);
    splitter->setSizes({list, shown});
}

void JournalPage::saveSettings()
{
    // A page never shown was never laid out: its widths are no one's choice, and the stored ones stay.
    if (!laidOut)
        return;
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
    if (listUpToDate)
        return;
    journals.scan(storeRootFolder(), windowSettings().model);
    listModel->listChanged();
    if (journals.count() > 0)
        dates->setCurrentIndex(listModel->index(0)); // shows the newest day's journal
    listUpToDate = true;
}

void JournalPage::showChosenJournal()
{
    const QModelIndex chosen = dates->currentIndex();
    if (!chosen.isValid() || chosen.row() >= journals.count())
        return;
    QString shown;
    if (readJournalText(journals.entry(chosen.row()).path, shown))
        text->setPlainText(shown);
}

} // namespace zolen
