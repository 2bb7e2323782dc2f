// The month folders of a store or card as any names make them, and the list of finished
// months on any bytes: only year folders 2010-2060 with month folders 1-12 are taken,
// each under the key the finished-months list uses. Input: up to 12 lines "year/month"
// naming folders, then after a NUL byte the bytes of the finished-months file.
#include "import/StoreMonths.h"

#include "FuzzSupport.h"

#include "import/DoneMonths.h"
#include "text/TextHelpers.h"

#include <QDir>
#include <QFileInfo>

using namespace zolen;
using namespace zolen::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString root = fuzzHome() + QStringLiteral("/store/");
    FuzzInput input(data, size);
    emptyFolder(root);
    QDir().mkpath(root);
    const QByteArray folders = input.takeUntil('\0');
    for (const QByteArray &line : folders.split('\n').mid(0, 12)) {
        const QStringList names = QString::fromUtf8(line).split(u'/');
        QString path = root;
        for (const QString &name : names.mid(0, 2)) {
            if (!isPlainName(name))
                break;
            path += name + u'/';
        }
        QDir().mkpath(path);
    }
    const QString doneFile = fuzzHome() + QStringLiteral("/Zolen-D.txt");
    writeBytes(doneFile, input.rest());
    const QStringList done = loadDoneMonths(doneFile);

    StoreMonths months;
    months.scan(root);
    for (int i = 0; i < months.count(); ++i) {
        const StoreMonth month = months.monthAt(i);
        require(month.year >= 2010 && month.year <= 2060 && month.month >= 1 && month.month <= 12,
                "years and months in range");
        require(isAllDigits(month.yearName) && isAllDigits(month.monthName), "plain numbers only");
        require(month.key == month.yearName + u'\\' + month.monthName, "the key of the finished-months file");
        require(QFileInfo(month.monthPath).isDir(), "a month is a folder of the store");
        require(months.indexOfKey(month.key) <= i, "the first record of a key is found");
        isDoneMonth(done, month.key);
    }
    QStringList captions;
    months.fillCaptions(captions);
    require(captions.size() <= months.count(), "one caption per key at most");
    for (const QString &caption : captions)
        require(!months.keyOfCaption(caption).isEmpty(), "every caption names a month");
    return 0;
}
