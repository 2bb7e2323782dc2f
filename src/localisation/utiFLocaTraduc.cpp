#include "utiFLocaTraduc.h"

#include "common/utiUStrings.h"
#include "utiULocalizer.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

const char TagProperty[] = "tag";

// Replaces the text with its translation; Lookup wants it without surrounding blanks.
template <typename Getter, typename Setter>
void TranslateText(Getter get, Setter set)
{
    const QString text = get();
    const QString translated = Localizer.Lookup(TrimControls(text));
    if (translated != text)
        set(translated);
}

bool InMenu(const QAction *action)
{
    for (const QObject *user : action->associatedObjects()) {
        if (qobject_cast<const QMenu *>(user) || qobject_cast<const QMenuBar *>(user))
            return true;
    }
    return false;
}

bool BoundToAction(const QAbstractButton *button)
{
    if (const auto *tool = qobject_cast<const QToolButton *>(button); tool && tool->defaultAction())
        return true;
    return button->property(ButtonActionProperty).value<QObject *>() != nullptr;
}

void TranslateWidget(QWidget *widget)
{
    // QMenu is a window too, but its title is the text of its menu action.
    if (widget->isWindow() && !qobject_cast<QMenu *>(widget)) {
        TranslateText([&] { return widget->windowTitle(); },
                      [&](const QString &t) { widget->setWindowTitle(t); });
        return;
    }
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        // Push and tool buttons, check boxes, and the items of a radio group.
        const bool known = qobject_cast<QPushButton *>(button) || qobject_cast<QToolButton *>(button)
                           || qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button);
        if (known && !BoundToAction(button))
            TranslateText([&] { return button->text(); }, [&](const QString &t) { button->setText(t); });
        return;
    }
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        TranslateText([&] { return label->text(); }, [&](const QString &t) { label->setText(t); });
        return;
    }
    if (auto *group = qobject_cast<QGroupBox *>(widget)) {
        TranslateText([&] { return group->title(); }, [&](const QString &t) { group->setTitle(t); });
        return;
    }
    if (auto *list = qobject_cast<QListWidget *>(widget)) {
        // The items of a check-list box (they show a check box); those of a plain
        // list box stay as they are.
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem *item = list->item(i);
            if (item->data(Qt::CheckStateRole).isValid())
                TranslateText([&] { return item->text(); }, [&](const QString &t) { item->setText(t); });
        }
        return;
    }
    if (auto *tabWidget = qobject_cast<QTabWidget *>(widget)) {
        for (int i = 0; i < tabWidget->count(); ++i)
            TranslateText([&] { return tabWidget->tabText(i); },
                          [&](const QString &t) { tabWidget->setTabText(i, t); });
        return;
    }
    // The tab bar of a tab widget belongs to the widget (and to its tag).
    if (auto *tabs = qobject_cast<QTabBar *>(widget); tabs && !qobject_cast<QTabWidget *>(tabs->parent())) {
        for (int i = 0; i < tabs->count(); ++i)
            TranslateText([&] { return tabs->tabText(i); }, [&](const QString &t) { tabs->setTabText(i, t); });
    }
}

void TranslateAction(QAction *action)
{
    if (action->isSeparator() || (InMenu(action) && action->text() == QStringLiteral("-")))
        return;
    TranslateText([&] { return action->text(); }, [&](const QString &t) { action->setText(t); });
}

// Children come in the order they were given their parent.
void CollectDescendants(QObject *parent, QList<QPointer<QObject>> &found)
{
    for (QObject *child : parent->children()) {
        found.append(child);
        CollectDescendants(child, found);
    }
}

void TranslateDescendants(QWidget *root)
{
    QList<QPointer<QObject>> components;
    CollectDescendants(root, components);
    for (const QPointer<QObject> &component : components) {
        if (component)
            TranslateComponent(component);
    }
}

} // namespace

int ComponentTag(const QObject *component)
{
    return component->property(TagProperty).toInt();
}

void SetComponentTag(QObject *component, int tag)
{
    component->setProperty(TagProperty, tag);
}

void TranslateComponent(QObject *component)
{
    if (ComponentTag(component) != TagUntranslated)
        return;
    try {
        if (auto *widget = qobject_cast<QWidget *>(component))
            TranslateWidget(widget);
        else if (auto *action = qobject_cast<QAction *>(component))
            TranslateAction(action);
    } catch (...) {
        // The component keeps its texts; the walk goes on.
    }
    SetComponentTag(component, TagTranslated);
}

void TranslateForm(QWidget *form)
{
    if (!Localizer.Active)
        return;
    TranslateComponent(form);
    TranslateDescendants(form);
}

void TranslateFrame(QWidget *frame)
{
    if (!Localizer.Active)
        return;
    TranslateDescendants(frame);
}
