#pragma once
// The file dialog's "Folder" and "Drive" in the program's language. Qt's file model
// asks for them in a context that Qt's own French and Dutch translations lack, so
// they would show in English; the program's translation answers them instead.
#include <QTranslator>

namespace zolen {

class FileTypeTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};

} // namespace zolen
