#include "utiULocaTraduc.h"

#include "utiULocalizer.h"

QString Translate(const QString &text)
{
    if (!Localizer.Active)
        return text;
    return Localizer.Lookup(TrimBlanks(text));
}
