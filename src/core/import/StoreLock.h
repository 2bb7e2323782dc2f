#pragma once
// One import into a store at a time, across programs: the window and a watching
// command react to the same card. Without it both would copy the same files and each
// would replace the list of finished card months with its own. A lock file beside
// the store, held for the whole run.
#include <QLockFile>
#include <QString>

namespace zolen {

class StoreLock {
public:
    // Takes the lock of the store whose root folder is given. While another program
    // holds it, logs once that this run waits, and waits (at most 10 minutes); raises
    // Error when it cannot be had.
    explicit StoreLock(const QString &storeRoot);
    QString fileName() const { return lock.fileName(); }

private:
    QLockFile lock;
};

} // namespace zolen
