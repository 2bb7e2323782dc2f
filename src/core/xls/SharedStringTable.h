#pragma once
// The shared string table (SST) of a workbook: every distinct cell text once, in order of
// first use, with the EXTSST index that lets a reader jump into it.
#include "RecordStream.h"

#include <QHash>
#include <QString>

#include <vector>

namespace zolen {

class SharedStringTable {
public:
    // The index of the text, adding it when new; counts one more text cell.
    quint32 add(const QString &text);
    // The index of a text added before.
    quint32 indexOf(const QString &text) const { return indexOfText.value(text); }
    quint32 uniqueCount() const { return static_cast<quint32>(texts.size()); }
    quint32 totalCount() const { return total; }

    // Appends SST (continued in CONTINUE records where it outgrows a record) and EXTSST.
    // The stream must start at offset 0 of the Workbook stream: EXTSST holds absolute offsets.
    void write(RecordStream &stream) const;

private:
    QHash<QString, quint32> indexOfText;
    std::vector<QString> texts;
    quint32 total = 0;
};

} // namespace zolen
