#include "RunGuard.h"

#include "program/RegisterModels.h"

#include <QCoreApplication>

namespace zolen {

RunGuard &RunGuard::instance()
{
    static RunGuard guard;
    return guard;
}

RunSettings RunSettings::current()
{
    return RunSettings{currentModel, zolen::options};
}

void RunSettings::apply() const
{
    currentModel = model;
    zolen::options = options;
}

ActiveRun::ActiveRun() : started(RunSettings::current()), previousHook(currentBreatheHook())
{
    Q_ASSERT(!RunGuard::instance().busy);
    RunGuard::instance().busy = true;
    setBreatheHook([this] { breathe(); });
    emit RunGuard::instance().busyChanged(true);
}

ActiveRun::~ActiveRun()
{
    setBreatheHook(previousHook);
    if (changed)
        changedMeanwhile.apply();
    RunGuard::instance().busy = false;
    emit RunGuard::instance().busyChanged(false);
}

void ActiveRun::breathe()
{
    if (previousHook)
        previousHook();
    else
        QCoreApplication::processEvents();
    const RunSettings now = RunSettings::current();
    if (now == started)
        return;
    changedMeanwhile = now;
    changed = true;
    started.apply();
}

} // namespace zolen
