/*
 * Ties check boxes to the program's option flags through pointers and lets the user change the
 * register model, the language and the card folder. The constructor only builds and connects the
 * controls; start() then loads the current state into them, with updating set so that nothing is
 * written back. From then on a toggled box or a chosen model runs copyChanges(), which writes the
 * whole page to the settings and posts OptionsChanged to the main window. The language and the
 * folder have their own buttons and dialogs and bypass copyChanges().
 */
#include "OptionsPage.h"

#include "DialogRunner.h"
#include "PageMessages.h"
#include "WindowSettings.h"
#include "WindowTexts.h"
#include "WrappingCheckBox.h"

#include "localisation/Translator.h"
#include "program/RegisterModels.h"
#include "text/TextHelpers.h"
#include "text/Translate.h"
#include "text/Windows1252.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zolen {

namespace {

// Kept in French because it is built before main() runs; start() translates it at the moment it is
// shown.
const QString notSet = QStringLiteral("Non défini: la valeur par défaut sera utilisée");

// The boxes take the height of their content: the fonts here are larger than
// the ones the page was designed with.
QGroupBox *groupBox(const QString &caption, QVBoxLayout *column)
{
    // Made without a parent: adding it to the column's layout hands it to the widget that owns the
    // layout, so the column must already be installed on one.
    auto *box = new QGroupBox(caption);
    column->addWidget(box);
    return box;
}

// A label and its "Modifier" button, side by side.
QPushButton *labelAndButton(QGroupBox *box, QLabel *label)
{
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *button = new QPushButton(QStringLiteral("Modifier"));
    auto *layout = new QHBoxLayout(box);
    layout->addWidget(label, 1);
    // Aligned to the top, so the button stays level with the first line when a long label wraps.
    layout->addWidget(button, 0, Qt::AlignTop);
    return button;
}

} // namespace

OptionsPage::OptionsPage(QObject *mainWindow, QWidget *parent) : QWidget(parent), mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("OptionsPage"));
    // The addresses of these flags are kept for the life of the page, so the options object must
    // outlive it and stay where it is. Assigning new values to the flags is fine, but the boxes
    // show them only once they are set again.
    Options &options = windowSettings().options;
    auto *columnsPanel = new QWidget(this);
    auto *leftColumn = new QWidget(columnsPanel);
    leftColumn->setFixedWidth(185);
    auto *rightColumn = new QWidget(columnsPanel);
    rightColumn->setMaximumWidth(360);

    auto *reportsGroup = new QGroupBox(QStringLiteral("Gérer les fichiers"), leftColumn);
    auto *reports = new QVBoxLayout(reportsGroup);
    auto *functionsBox = addBox(QStringLiteral("Fonctions"), &options.functions, reportsGroup);
    auto *transactionsBox = addBox(QStringLiteral("Transactions"), &options.transactions, reportsGroup);
    auto *pluItemsBox = addBox(QStringLiteral("Articles PLU"), &options.pluItems, reportsGroup);
    auto *departmentsBox = addBox(QStringLiteral("Départements"), &options.departments, reportsGroup);
    auto *groupsBox = addBox(QStringLiteral("Groupes"), &options.groups, reportsGroup);
    auto *hourlyBox = addBox(QStringLiteral("Horaire"), &options.hourly, reportsGroup);
    auto *cashiersBox = addBox(QStringLiteral("Caissiers"), &options.cashiers, reportsGroup);
    auto *eanItemsBox = addBox(QStringLiteral("Articles EAN"), &options.eanItems, reportsGroup);
    auto *journalsBox = addBox(QStringLiteral("Journaux"), &options.journals, reportsGroup);
    for (QCheckBox *box : {functionsBox, transactionsBox, pluItemsBox, departmentsBox, groupsBox, hourlyBox, cashiersBox,
                           eanItemsBox, journalsBox})
        reports->addWidget(box);
    reports->addStretch();
    auto *left = new QVBoxLayout(leftColumn);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(reportsGroup);

    auto *right = new QVBoxLayout(rightColumn);
    right->setContentsMargins(0, 0, 0, 0);
    auto *zerosGroup = groupBox(QStringLiteral("Gestion des valeurs nulles dans Excel"), right);
    auto *zeroLayout = new QVBoxLayout(zerosGroup);
    auto *allLinesBox = addBox(QStringLiteral("Exporter toutes les lignes"), &options.allLines, zerosGroup);
    auto *showZerosBox = addBox(QStringLiteral("Exporter les zéros"), &options.showZeros, zerosGroup);
    zeroLayout->addWidget(allLinesBox);
    zeroLayout->addWidget(showZerosBox);

    auto *otherGroup = groupBox(QStringLiteral("Divers"), right);
    auto *otherLayout = new QVBoxLayout(otherGroup);
    auto *autoImportBox = addBox(QStringLiteral("Automatiquement importer les fichiers si la carte flash est trouvée"),
                                 &options.autoImport, otherGroup, true);
    auto *readAllFoldersBox =
        addBox(QStringLiteral("Toujours relire tous les répertoires"), &options.readAllFolders, otherGroup, true);
    auto *includeXReportsBox =
        addBox(QStringLiteral("Lire les rapports X"), &options.includeXReports, otherGroup, true);
    for (QCheckBox *box : {autoImportBox, readAllFoldersBox, includeXReportsBox})
        otherLayout->addWidget(box);

    auto *modelGroup = groupBox(QStringLiteral("Modèle de caisse"), right);
    // Stays empty until start() fills it.
    modelBox = new QComboBox(modelGroup);
    modelBox->setObjectName(QStringLiteral("cbCaisse"));
    (new QVBoxLayout(modelGroup))->addWidget(modelBox);

    auto *languageGroup = groupBox(QStringLiteral("Langue"), right);
    languageNameLabel = new QLabel(languageGroup);
    languageNameLabel->setObjectName(QStringLiteral("lblLangue"));
    QPushButton *languageButton = labelAndButton(languageGroup, languageNameLabel);
    languageButton->setObjectName(QStringLiteral("cxButton1"));

    auto *cardFolderGroup = groupBox(QStringLiteral("Répertoire importation sur carte flash"), right);
    cardFolderLabel = new QLabel(cardFolderGroup);
    cardFolderLabel->setObjectName(QStringLiteral("lblForcedDir"));
    // A folder is the user's data: the walk must neither translate nor collect it.
    setComponentTag(cardFolderLabel, noTranslationTag);
    QPushButton *cardFolderButton = labelAndButton(cardFolderGroup, cardFolderLabel);
    cardFolderButton->setObjectName(QStringLiteral("cxButton2"));
    right->addStretch();

    auto *columns = new QHBoxLayout(columnsPanel);
    columns->addWidget(leftColumn);
    columns->addWidget(rightColumn, 1);
    columns->addStretch(0);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(columnsPanel);

    // The reports box and the card folder box are left out and keep their frames.
    framelessBoxes = {zerosGroup, otherGroup, languageGroup, modelGroup};
    // In the order the page sets them from their flags.
    boxes = {showZerosBox, allLinesBox, functionsBox, transactionsBox, pluItemsBox, departmentsBox, groupsBox, hourlyBox,
             cashiersBox, eanItemsBox, journalsBox, autoImportBox, readAllFoldersBox, includeXReportsBox};
    // toggled also fires when code changes a box, which is why start() needs the updating flag.
    for (QCheckBox *box : boxes)
        connect(box, &QCheckBox::toggled, this, &OptionsPage::copyChanges);
    // A choice of the user's, also of the entry already chosen: that one too is announced.
    connect(modelBox, &QComboBox::activated, this, &OptionsPage::copyChanges);
    connect(languageButton, &QPushButton::clicked, this, &OptionsPage::changeLanguage);
    connect(cardFolderButton, &QPushButton::clicked, this, &OptionsPage::changeFolder);
}

QCheckBox *OptionsPage::addBox(const QString &caption, bool *flag, QWidget *parent, bool wrapping)
{
    QCheckBox *box = wrapping ? new WrappingCheckBox(caption, parent) : new QCheckBox(caption, parent);
    // Records the flag only. A new option must also be added to the boxes list in the constructor,
    // or start() never sets its box and copyChanges() never reads it.
    flagOfBox.insert(box, flag);
    return box;
}

// Compares addresses, not values: the address of options.journals finds the "Journaux" box whether
// the flag is on or off. An address that belongs to no box gives nullptr.
QCheckBox *OptionsPage::checkBoxFor(const bool *flag) const
{
    for (QCheckBox *box : boxes) {
        if (flagOfBox.value(box) == flag)
            return box;
    }
    return nullptr;
}

void OptionsPage::start()
{
    // Without this, the first box to change would run copyChanges(), which writes every box to its
    // flag. If showZeros and allLines are both true, checking the first would store the still
    // unchecked second as false before it was read.
    updating = true;
    for (QCheckBox *box : boxes)
        box->setChecked(*flagOfBox.value(box));
    // Models count from 1 and list entries from 0, so model 3 sits at index 2. copyChanges()
    // relies on this, so the list must not be sorted or get extra entries in front. The names are
    // appended, so a second call of start() would list them twice.
    for (int model = 1; model <= modelNames.size(); ++model)
        modelBox->addItem(modelName(model));
    // A filled list selects its first entry by itself: none unless the model is known.
    modelBox->setCurrentIndex(-1);
    const QString currentName = modelName(windowSettings().model);
    for (int i = 0; i < modelBox->count(); ++i) {
        // An empty name means there is no model to select, and the list stays without a choice.
        if (modelBox->itemText(i).compare(currentName, Qt::CaseInsensitive) == 0 && !currentName.isEmpty()) {
            modelBox->setCurrentIndex(i);
            break;
        }
    }
    languageNameLabel->setText(Translator::languageName(translator.currentLanguage));
    const QString &folder = windowSettings().options.forcedCardFolder;
    cardFolderLabel->setText(folder.isEmpty() ? translate(notSet) : folder);
    updating = false;
    for (QGroupBox *box : framelessBoxes) {
        box->setFlat(true);
        // Without a border the inner margins are empty rows: the column needs them for
        // captions that wrap, as the German ones do at the smallest window size.
        const QMargins margins = box->layout()->contentsMargins();
        box->layout()->setContentsMargins(margins.left(), 2, margins.right(), 2);
        // The top margin of 1.2em makes room for the title, which is placed in the margin area.
        box->setStyleSheet(QStringLiteral("QGroupBox { border: none; margin-top: 1.2em; padding-top: 0; }"
                                          "QGroupBox::title { subcontrol-origin: margin; left: 0; }"));
    }
}

void OptionsPage::copyChanges()
{
    if (updating)
        return;
    // Writes all the flags, whichever box was toggled; the others just get the value they already
    // have.
    for (QCheckBox *box : boxes)
        *flagOfBox.value(box) = box->isChecked();
    // With no entry chosen the model stays as it is.
    const int model = modelBox->currentIndex() + 1;
    // No entry chosen is index -1, which gives model 0 and is skipped. Choosing the current model
    // again saves nothing, but the message below is still posted.
    if (model > 0 && model != windowSettings().model) {
        windowSettings().model = model;
        saveCurrentModel(model);
    }
    // Comes last, so the flags and the model are already in place when the main window reacts.
    postPageMessage(mainWindow, PageMessage::OptionsChanged);
}

void OptionsPage::changeLanguage()
{
    const qint32 language = translator.chooseLanguage(translate(QStringLiteral("Modifier la langue")));
    // 0 means no language was chosen; leaving here keeps the current one, both in use and stored.
    if (language == 0)
        return;
    translator.setLanguage(language);
    translator.storeLanguage(language);
    languageNameLabel->setText(translate(Translator::languageName(language)));
    showInfo(translate(QStringLiteral("Vous devez redémarrer Zolen")), QString());
}

void OptionsPage::changeFolder()
{
    // A copy that the dialog edits; the setting is untouched until every check has passed, so
    // cancelling or a refused folder leaves the old one in force.
    QString folder = windowSettings().options.forcedCardFolder;
    // The prompt is shown as passed, in French whatever the language.
    const QString prompt = QStringLiteral("Entrez le dir des fichiers sur la carte\r\n(Ex: \"\\CASIO\\export\\\")");
    if (!askText(QStringLiteral("Dir fichiers de la caisse"), prompt, folder))
        return;
    folder = folder.trimmed();
    // The prompt shows its example in quotes, so an entry typed the same way loses one pair:
    // "\CASIO\export\" becomes \CASIO\export\. Outer spaces go first, as they would hide the
    // quotes. The size test keeps a lone quote, which both starts and ends the text, from counting
    // as a pair.
    if (folder.size() >= 2 && folder.startsWith(u'"') && folder.endsWith(u'"'))
        folder = folder.mid(1, folder.size() - 2);
    // A line break at the end was already trimmed away unless it stood inside the quotes; one in
    // the middle is refused.
    if (folder.contains(u'\n') || folder.contains(u'\r')) {
        showError(translate(QStringLiteral("Le répertoire doit tenir sur une seule ligne.")));
        return;
    }
    // Accented letters such as é and the € sign exist in Windows-1252; a Greek Ω does not and is
    // refused.
    if (!fitsWindows1252(folder)) {
        // The folder is filled in after the translation, so the text looked up is the fixed one
        // with its %s.
        showError(fillFormat(translate(QStringLiteral(
                             "Ce répertoire contient un caractère que les réglages de Zolen ne peuvent pas garder: %s")),
                         {folder}));
        return;
    }
    windowSettings().options.forcedCardFolder = folder;
    cardFolderLabel->setText(folder);
    postPageMessage(mainWindow, PageMessage::OptionsChanged);
}

} // namespace zolen
