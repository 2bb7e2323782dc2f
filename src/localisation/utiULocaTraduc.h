#pragma once
// Translation of user-visible texts: French source texts are the keys.
// Formats go through Translate first and are then filled by Format (utiUStrings),
// never by printf or QString::arg. A translation is only used when it holds the
// same %-sequences as its source, in the same order, so a translated format can
// never do more than the program's own literal.
#include <QString>

// The text in the user's language; French texts pass unchanged, blanks included.
// Otherwise the text loses its surrounding blanks and control characters.
QString Translate(const QString &text);
