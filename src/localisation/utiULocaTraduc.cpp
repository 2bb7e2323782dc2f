#include "utiULocaTraduc.h"

QString Translate(const QString &text)
{
    return text;
}
