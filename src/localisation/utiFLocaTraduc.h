#pragma once
// Translation of the designed texts of a window or a page through the translator.
// Every object carries an integer property "tag" (0 when unset): 0 means not
// translated yet, 9987 already passed by the walk, any other value (99 by
// design) keeps the object out of the walk.
#include <QObject>
#include <QWidget>

constexpr int TagUntranslated = 0;
constexpr int TagNoTranslation = 99;
constexpr int TagTranslated = 9987;

// A push button that mirrors an action names it in this property (QAction *);
// it takes its text from the action, which the walk translates itself.
inline constexpr char ButtonActionProperty[] = "action";

int ComponentTag(const QObject *component);
void SetComponentTag(QObject *component, int tag);

// The window itself, then every descendant in creation order; nothing while the
// translator is off.
void TranslateForm(QWidget *form);
// Every descendant of the page in creation order, not the page itself.
void TranslateFrame(QWidget *frame);
// Translates the texts of one object of a known kind once, then marks it 9987.
void TranslateComponent(QObject *component);
