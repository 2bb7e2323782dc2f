/*
 * Trims and looks up texts, but only while the translator is active.
 */
#include "utiULocaTraduc.h"

#include "common/utiUStrings.h"
#include "utiULocalizer.h"

QString Translate(const QString &text)
{
    if (!Localizer.Active)
        return text;
    return Localizer.Lookup(TrimControls(text));
}
