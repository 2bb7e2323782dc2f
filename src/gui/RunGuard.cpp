#include "RunGuard.h"

namespace zolen {

RunGuard &RunGuard::instance()
{
    static RunGuard guard;
    return guard;
}

ActiveRun::ActiveRun()
{
    Q_ASSERT(!RunGuard::instance().busy);
    RunGuard::instance().busy = true;
    emit RunGuard::instance().busyChanged(true);
}

ActiveRun::~ActiveRun()
{
    RunGuard::instance().busy = false;
    emit RunGuard::instance().busyChanged(false);
}

} // namespace zolen
