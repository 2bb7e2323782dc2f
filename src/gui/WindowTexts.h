#pragma once
// Translation of the designed texts of a window or a page through the translator.
// Every object carries an integer property "tag" (0 when unset): 0 means not
// translated yet, 9987 already passed by the walk, any other value (99 by
// design) keeps the object out of the walk.
#include <QObject>
#include <QWidget>

namespace zolen {

constexpr int untranslatedTag = 0;
constexpr int noTranslationTag = 99;
constexpr int translatedTag = 9987;

// A push button that mirrors an action names it in this property (QAction *);
// it takes its text from the action, which the walk translates itself.
inline constexpr char buttonActionProperty[] = "action";

int componentTag(const QObject *component);
void setComponentTag(QObject *component, int tag);

// The window itself, then every component the program made in it, in creation
// order: not the inner parts of Qt's own widgets and dialogs, not the status
// bar's panels, not other windows. Nothing while the translator is off.
void translateWindow(QWidget *form);
// The same for a page, without the page itself.
void translatePage(QWidget *frame);
// Translates the texts of one object of a known kind once, then marks it 9987.
void translateComponent(QObject *component);

} // namespace zolen
