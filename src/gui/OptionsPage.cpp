#include "OptionsPage.h"

#include "DialogRunner.h"
#include "PageMessages.h"
#include "WindowSettings.h"
#include "WindowTexts.h"
#include "WrappingCheckBox.h"

#include "program/RegisterModels.h"
#include "text/TextHelpers.h"
#include "text/Windows1252.h"
#include "text/Translate.h"
#include "localisation/Translator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zolen {

namespace {

const QString notSet = QStringLiteral("Non défini: la valeur par défaut sera utilisée");

// The boxes take the height of their content: the fonts here are larger than
// the ones the page was designed with.
QGroupBox *groupBox(const QString &caption, QVBoxLayout *column)
{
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
    layout->addWidget(button, 0, Qt::AlignTop);
    return button;
}

} // namespace

OptionsPage::OptionsPage(QObject *mainWindow, QWidget *parent) : QWidget(parent), mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("OptionsPage"));
    Options &options = windowSettings().options;
    auto *cxGroupBox1 = new QWidget(this);
    auto *cxGroupBox4 = new QWidget(cxGroupBox1);
    cxGroupBox4->setFixedWidth(185);
    auto *cxGroupBox5 = new QWidget(cxGroupBox1);
    cxGroupBox5->setMaximumWidth(360);

    auto *cxGroupBox3 = new QGroupBox(QStringLiteral("Gérer les fichiers"), cxGroupBox4);
    auto *reports = new QVBoxLayout(cxGroupBox3);
    auto *cb001 = addBox(QStringLiteral("Fonctions"), &options.functions, cxGroupBox3);
    auto *cb002 = addBox(QStringLiteral("Transactions"), &options.transactions, cxGroupBox3);
    auto *cb004 = addBox(QStringLiteral("Articles PLU"), &options.pluItems, cxGroupBox3);
    auto *cb005 = addBox(QStringLiteral("Départements"), &options.departments, cxGroupBox3);
    auto *cb006 = addBox(QStringLiteral("Groupes"), &options.groups, cxGroupBox3);
    auto *cb009 = addBox(QStringLiteral("Horaire"), &options.hourly, cxGroupBox3);
    auto *cb011 = addBox(QStringLiteral("Caissiers"), &options.cashiers, cxGroupBox3);
    auto *cb016 = addBox(QStringLiteral("Articles EAN"), &options.eanItems, cxGroupBox3);
    auto *cb048 = addBox(QStringLiteral("Journaux"), &options.journals, cxGroupBox3);
    for (QCheckBox *box : {cb001, cb002, cb004, cb005, cb006, cb009, cb011, cb016, cb048})
        reports->addWidget(box);
    reports->addStretch();
    auto *left = new QVBoxLayout(cxGroupBox4);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(cxGroupBox3);

    auto *right = new QVBoxLayout(cxGroupBox5);
    right->setContentsMargins(0, 0, 0, 0);
    auto *cxGroupBox2 = groupBox(QStringLiteral("Gestion des valeurs nulles dans Excel"), right);
    auto *zeroLayout = new QVBoxLayout(cxGroupBox2);
    auto *cbAllLines = addBox(QStringLiteral("Exporter toutes les lignes"), &options.allLines, cxGroupBox2);
    auto *cbZero = addBox(QStringLiteral("Exporter les zéros"), &options.showZeros, cxGroupBox2);
    zeroLayout->addWidget(cbAllLines);
    zeroLayout->addWidget(cbZero);

    auto *cxGroupBox6 = groupBox(QStringLiteral("Divers"), right);
    auto *otherLayout = new QVBoxLayout(cxGroupBox6);
    auto *cbAutoImport = addBox(QStringLiteral("Automatiquement importer les fichiers si la carte flash est trouvée"),
                                &options.autoImport, cxGroupBox6, true);
    auto *cbAlwaysReadAllDirs =
        addBox(QStringLiteral("Toujours relire tous les répertoires"), &options.readAllFolders, cxGroupBox6, true);
    auto *cbIncludeX = addBox(QStringLiteral("Lire les rapports X"), &options.includeXReports, cxGroupBox6, true);
    for (QCheckBox *box : {cbAutoImport, cbAlwaysReadAllDirs, cbIncludeX})
        otherLayout->addWidget(box);

    auto *gbCaisse = groupBox(QStringLiteral("Modèle de caisse"), right);
    cbCaisse = new QComboBox(gbCaisse);
    cbCaisse->setObjectName(QStringLiteral("cbCaisse"));
    (new QVBoxLayout(gbCaisse))->addWidget(cbCaisse);

    auto *gbLangue = groupBox(QStringLiteral("Langue"), right);
    lblLangue = new QLabel(gbLangue);
    lblLangue->setObjectName(QStringLiteral("lblLangue"));
    QPushButton *cxButton1 = labelAndButton(gbLangue, lblLangue);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));

    auto *cxGroupBox7 = groupBox(QStringLiteral("Répertoire importation sur carte flash"), right);
    lblForcedDir = new QLabel(cxGroupBox7);
    lblForcedDir->setObjectName(QStringLiteral("lblForcedDir"));
    // A folder is the user's data: the walk must neither translate nor collect it.
    setComponentTag(lblForcedDir, noTranslationTag);
    QPushButton *cxButton2 = labelAndButton(cxGroupBox7, lblForcedDir);
    cxButton2->setObjectName(QStringLiteral("cxButton2"));
    right->addStretch();

    auto *columns = new QHBoxLayout(cxGroupBox1);
    columns->addWidget(cxGroupBox4);
    columns->addWidget(cxGroupBox5, 1);
    columns->addStretch(0);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(cxGroupBox1);

    framelessBoxes = {cxGroupBox2, cxGroupBox6, gbLangue, gbCaisse};
    // In the order the page sets them from their flags.
    boxes = {cbZero, cbAllLines, cb001, cb002, cb004, cb005, cb006, cb009, cb011, cb016, cb048,
             cbAutoImport, cbAlwaysReadAllDirs, cbIncludeX};
    for (QCheckBox *box : boxes)
        connect(box, &QCheckBox::toggled, this, &OptionsPage::copyChanges);
    // A choice of the user's, also of the entry already chosen: that one too is announced.
    connect(cbCaisse, &QComboBox::activated, this, &OptionsPage::copyChanges);
    connect(cxButton1, &QPushButton::clicked, this, &OptionsPage::changeLanguage);
    connect(cxButton2, &QPushButton::clicked, this, &OptionsPage::changeFolder);
}

QCheckBox *OptionsPage::addBox(const QString &caption, bool *flag, QWidget *parent, bool wrapping)
{
    QCheckBox *box = wrapping ? new WrappingCheckBox(caption, parent) : new QCheckBox(caption, parent);
    flagOfBox.insert(box, flag);
    return box;
}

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
    updating = true;
    for (QCheckBox *box : boxes)
        box->setChecked(*flagOfBox.value(box));
    for (int model = 1; model <= modelNames.size(); ++model)
        cbCaisse->addItem(modelName(model));
    // A filled list selects its first entry by itself: none unless the model is known.
    cbCaisse->setCurrentIndex(-1);
    const QString currentName = modelName(windowSettings().model);
    for (int i = 0; i < cbCaisse->count(); ++i) {
        if (cbCaisse->itemText(i).compare(currentName, Qt::CaseInsensitive) == 0 && !currentName.isEmpty()) {
            cbCaisse->setCurrentIndex(i);
            break;
        }
    }
    lblLangue->setText(Translator::languageName(translator.currentLanguage));
    const QString &folder = windowSettings().options.forcedCardFolder;
    lblForcedDir->setText(folder.isEmpty() ? translate(notSet) : folder);
    updating = false;
    for (QGroupBox *box : framelessBoxes) {
        box->setFlat(true);
        // Without a border the inner margins are empty rows: the column needs them for
        // captions that wrap, as the German ones do at the smallest window size.
        const QMargins margins = box->layout()->contentsMargins();
        box->layout()->setContentsMargins(margins.left(), 2, margins.right(), 2);
        box->setStyleSheet(QStringLiteral("QGroupBox { border: none; margin-top: 1.2em; padding-top: 0; }"
                                          "QGroupBox::title { subcontrol-origin: margin; left: 0; }"));
    }
}

void OptionsPage::copyChanges()
{
    if (updating)
        return;
    for (QCheckBox *box : boxes)
        *flagOfBox.value(box) = box->isChecked();
    // With no entry chosen the model stays as it is.
    const int model = cbCaisse->currentIndex() + 1;
    if (model > 0 && model != windowSettings().model) {
        windowSettings().model = model;
        saveCurrentModel(model);
    }
    postPageMessage(mainWindow, PageMessage::OptionsChanged);
}

void OptionsPage::changeLanguage()
{
    const qint32 language = translator.chooseLanguage(translate(QStringLiteral("Modifier la langue")));
    if (language == 0)
        return;
    translator.setLanguage(language);
    translator.storeLanguage(language);
    lblLangue->setText(translate(Translator::languageName(language)));
    showInfo(translate(QStringLiteral("Vous devez redémarrer Zolen")), QString());
}

void OptionsPage::changeFolder()
{
    QString folder = windowSettings().options.forcedCardFolder;
    // The prompt is shown as passed, in French whatever the language.
    const QString prompt = QStringLiteral("Entrez le dir des fichiers sur la carte\r\n(Ex: \"\\CASIO\\export\\\")");
    if (!askText(QStringLiteral("Dir fichiers de la caisse"), prompt, folder))
        return;
    folder = folder.trimmed();
    if (folder.size() >= 2 && folder.startsWith(u'"') && folder.endsWith(u'"'))
        folder = folder.mid(1, folder.size() - 2);
    if (folder.contains(u'\n') || folder.contains(u'\r')) {
        showError(translate(QStringLiteral("Le répertoire doit tenir sur une seule ligne.")));
        return;
    }
    if (!fitsWindows1252(folder)) {
        showError(fillFormat(translate(QStringLiteral(
                             "Ce répertoire contient un caractère que les réglages de Zolen ne peuvent pas garder: %s")),
                         {folder}));
        return;
    }
    windowSettings().options.forcedCardFolder = folder;
    lblForcedDir->setText(folder);
    postPageMessage(mainWindow, PageMessage::OptionsChanged);
}

} // namespace zolen
