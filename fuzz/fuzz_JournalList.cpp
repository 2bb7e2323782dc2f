// The journals of a store root as any file names make them, and one journal's bytes as
// the journal page shows them. Input: the model (one byte), up to 16 lines of file
// names, then after a NUL byte the bytes of a journal file.
#include "journals/JournalList.h"

#include "FuzzSupport.h"

#include "journals/JournalText.h"
#include "text/TextHelpers.h"

#include <QDir>

using namespace zolen;
using namespace zolen::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString root = fuzzHome() + QStringLiteral("/journals/");
    FuzzInput input(data, size);
    const int model = 1 + input.choice(7);
    emptyFolder(root);
    QDir().mkpath(root);
    const QByteArray names = input.takeUntil('\0');
    int files = 0;
    for (const QByteArray &line : names.split('\n').mid(0, 16)) {
        const QString name = QString::fromUtf8(line);
        if (isPlainName(name) && !QFile::exists(root + name)) {
            writeBytes(root + name, QByteArray());
            ++files;
        }
    }

    JournalList journals;
    journals.scan(root, model);
    require(journals.count() <= files, "one entry per file at most");
    for (int i = 0; i < journals.count(); ++i) {
        const JournalEntry &entry = journals.entry(i);
        const QDate day = JournalList::dateOfName(entry.name, model);
        require(day.isValid(), "only names with a valid day are listed");
        require(entry.date == double(dateToDayNumber(day)), "the entry holds the day of its name");
        require(entry.path == root + entry.name, "a journal lies in the folder scanned");
        require(i == 0 || journals.entry(i - 1).date >= entry.date, "newest first");
        require(journals.indexOfName(entry.name.toLower()) >= 0, "a listed name is found again");
        require(!JournalList::itemText(entry.date, model).isEmpty(), "every entry has a list text");
    }

    const QString journal = root + QStringLiteral("shown.TXT");
    const QByteArray bytes = input.rest();
    writeBytes(journal, bytes);
    QString text;
    require(readJournalText(journal, text), "a journal that exists is read");
    require(!text.contains(QChar(0)), "no NUL character is shown");
    require(text.size() <= bytes.size(), "a character per byte at most");
    return 0;
}
