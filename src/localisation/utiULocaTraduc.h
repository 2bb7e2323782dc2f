#pragma once
// Translation of user-visible texts: French source texts are the keys.
#include <QString>

// The text in the user's language; French texts pass unchanged.
QString Translate(const QString &text);
