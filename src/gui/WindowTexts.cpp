#include "WindowTexts.h"

#include "localisation/Translator.h"
#include "text/TextHelpers.h"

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
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace zolen {

namespace {

const char tagProperty[] = "tag";

// Replaces the text with its translation; lookUp wants it without surrounding blanks.
template <typename Getter, typename Setter>
void translateText(Getter get, Setter set)
{
    const QString text = get();
    const QString translated = translator.lookUp(trimControls(text));
    if (translated != text)
        set(translated);
}

bool isInMenu(const QAction *action)
{
    for (const QObject *user : action->associatedObjects()) {
        if (qobject_cast<const QMenu *>(user) || qobject_cast<const QMenuBar *>(user))
            return true;
    }
    return false;
}

bool isBoundToAction(const QAbstractButton *button)
{
    if (const auto *tool = qobject_cast<const QToolButton *>(button); tool && tool->defaultAction())
        return true;
    return button->property(buttonActionProperty).value<QObject *>() != nullptr;
}

// The tab widget whose tab shows this page, if any.
QTabWidget *tabWidgetOf(QWidget *page)
{
    QWidget *stack = page->parentWidget();
    auto *tabWidget = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
    return tabWidget && tabWidget->indexOf(page) >= 0 ? tabWidget : nullptr;
}

void translateWidget(QWidget *widget)
{
    // A tab's page carries its tab's caption, so its own tag decides it.
    if (QTabWidget *tabWidget = tabWidgetOf(widget)) {
        const int index = tabWidget->indexOf(widget);
        translateText([&] { return tabWidget->tabText(index); },
                      [&](const QString &t) { tabWidget->setTabText(index, t); });
        return;
    }
    // QMenu is a window too, but its title is the text of its menu action.
    if (widget->isWindow() && !qobject_cast<QMenu *>(widget)) {
        translateText([&] { return widget->windowTitle(); },
                      [&](const QString &t) { widget->setWindowTitle(t); });
        return;
    }
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        // Push and tool buttons, check boxes, and the items of a radio group.
        const bool known = qobject_cast<QPushButton *>(button) || qobject_cast<QToolButton *>(button)
                           || qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button);
        if (known && !isBoundToAction(button))
            translateText([&] { return button->text(); }, [&](const QString &t) { button->setText(t); });
        return;
    }
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        translateText([&] { return label->text(); }, [&](const QString &t) { label->setText(t); });
        return;
    }
    if (auto *group = qobject_cast<QGroupBox *>(widget)) {
        translateText([&] { return group->title(); }, [&](const QString &t) { group->setTitle(t); });
        return;
    }
    if (auto *list = qobject_cast<QListWidget *>(widget)) {
        // The items of a check-list box (they show a check box); those of a plain
        // list box stay as they are.
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem *item = list->item(i);
            if (item->data(Qt::CheckStateRole).isValid())
                translateText([&] { return item->text(); }, [&](const QString &t) { item->setText(t); });
        }
        return;
    }
    // The tab bar of a tab widget belongs to the widget (and to its tag).
    if (auto *tabs = qobject_cast<QTabBar *>(widget); tabs && !qobject_cast<QTabWidget *>(tabs->parent())) {
        for (int i = 0; i < tabs->count(); ++i)
            translateText([&] { return tabs->tabText(i); }, [&](const QString &t) { tabs->setTabText(i, t); });
    }
}

void translateAction(QAction *action)
{
    if (action->isSeparator() || (isInMenu(action) && action->text() == QStringLiteral("-")))
        return;
    translateText([&] { return action->text(); }, [&](const QString &t) { action->setText(t); });
}

// Qt classes whose children are the program's own: plain containers.
bool isContainerClass(const QByteArray &className)
{
    static const QByteArrayList containers = {"QWidget", "QFrame", "QGroupBox", "QMainWindow", "QDialog",
                                              "QMenuBar", "QMenu", "QToolBar", "QSplitter", "QStackedWidget",
                                              "QTabWidget", "QScrollArea", "QDockWidget"};
    return containers.contains(className);
}

// The walk goes into what the program builds: containers and the program's own
// classes. It stays out of the parts that a Qt widget or dialog makes for itself
// (a calendar's month names, a button box's buttons, a file dialog's labels), out
// of the status bar (its panels are set by code) and out of other windows.
bool opensUp(const QObject *component)
{
    const auto *widget = qobject_cast<const QWidget *>(component);
    if (!widget || qobject_cast<const QStatusBar *>(widget))
        return false;
    const QByteArray className = widget->metaObject()->className();
    return !className.startsWith('Q') || isContainerClass(className);
}

bool isOtherWindow(const QObject *component)
{
    const auto *widget = qobject_cast<const QWidget *>(component);
    return widget && widget->isWindow() && !qobject_cast<const QMenu *>(widget);
}

// Children come in the order they were given their parent, except a stack's
// pages, which go by their index: a stack raises its current page to the end.
QObjectList childrenInOrder(QObject *parent)
{
    auto *stack = qobject_cast<QStackedWidget *>(parent);
    if (!stack)
        return parent->children();
    QObjectList ordered;
    for (int i = 0; i < stack->count(); ++i)
        ordered.append(stack->widget(i));
    for (QObject *child : parent->children()) {
        if (!ordered.contains(child))
            ordered.append(child);
    }
    return ordered;
}

void collectDescendants(QObject *parent, QList<QPointer<QObject>> &found)
{
    for (QObject *child : childrenInOrder(parent)) {
        if (isOtherWindow(child))
            continue;
        found.append(child);
        if (opensUp(child))
            collectDescendants(child, found);
    }
}

void translateDescendants(QWidget *root)
{
    QList<QPointer<QObject>> components;
    collectDescendants(root, components);
    for (const QPointer<QObject> &component : components) {
        if (component)
            translateComponent(component);
    }
}

} // namespace

int componentTag(const QObject *component)
{
    return component->property(tagProperty).toInt();
}

void setComponentTag(QObject *component, int tag)
{
    component->setProperty(tagProperty, tag);
}

void translateComponent(QObject *component)
{
    if (componentTag(component) != untranslatedTag)
        return;
    try {
        if (auto *widget = qobject_cast<QWidget *>(component))
            translateWidget(widget);
        else if (auto *action = qobject_cast<QAction *>(component))
            translateAction(action);
    } catch (...) {
        // The component keeps its texts; the walk goes on.
    }
    setComponentTag(component, translatedTag);
}

void translateWindow(QWidget *form)
{
    if (!translator.active)
        return;
    translateComponent(form);
    translateDescendants(form);
}

void translatePage(QWidget *frame)
{
    if (!translator.active)
        return;
    translateDescendants(frame);
}

} // namespace zolen
