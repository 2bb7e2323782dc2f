/*
 * Answers two texts of a single context through the program's own translation; for other texts the
 * null string makes Qt go on to the next translator.
 */
#include "FileTypeTexts.h"

#include "text/Translate.h"

namespace zolen {

QString FileTypeTexts::translate(const char *context, const char *sourceText, const char *, int) const
{
    if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
        return QString();
    if (qstrcmp(sourceText, "Folder") == 0)
        return zolen::translate(QStringLiteral("Dossier"));
    if (qstrcmp(sourceText, "Drive") == 0)
        return zolen::translate(QStringLiteral("Lecteur"));
    return QString();
}

} // namespace zolen
