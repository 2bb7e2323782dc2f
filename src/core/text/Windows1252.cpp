/*
 * A text fits when encoding and decoding it changes nothing.
 */
#include "Windows1252.h"

#include "TextFiles.h"

namespace zolen {

bool fitsWindows1252(const QString &text)
{
    return ansiToText(textToAnsi(text)) == text;
}

} // namespace zolen
