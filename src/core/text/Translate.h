#pragma once
// Translation of user-visible texts: French source texts are the keys.
// Formats go through translate first and are then filled by fillFormat (TextHelpers),
// never by printf or QString::arg. A translation is only used when it holds the
// same %-sequences as its source, in the same order, so a translated format can
// never do more than the program's own literal.
//
// Every layer translates through this function; the translator, a layer above,
// installs the lookup, so no layer depends on one above it.
#include <QString>

namespace zolen {

// The text in the user's language; French texts pass unchanged, blanks included.
// Otherwise the text loses its surrounding blanks and control characters.
QString translate(const QString &text);

// The translator's lookup; nullptr leaves every text French.
using TranslationHook = QString (*)(const QString &text);
void setTranslationHook(TranslationHook hook);

} // namespace zolen
