/*
 * Every text goes through one hook shared by the whole program; without one, texts pass unchanged.
 */
#include "Translate.h"

namespace zolen {

namespace {

TranslationHook translationHook = nullptr;

} // namespace

QString translate(const QString &text)
{
    return translationHook ? translationHook(text) : text;
}

void setTranslationHook(TranslationHook hook)
{
    translationHook = hook;
}

} // namespace zolen
