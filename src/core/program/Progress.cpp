/*
 * Forwards each progress call to the calling thread's sink, or drops it when there is none; an
 * installed sink must be replaced or reset on that thread before it is destroyed.
 */
#include "Progress.h"

namespace zolen {

namespace {

thread_local ProgressSink *progressSink = nullptr;

} // namespace

void setProgressSink(ProgressSink *sink)
{
    progressSink = sink;
}

void startProgress(ProgressBar bar, const QString &caption, int maximum)
{
    if (progressSink)
        progressSink->startProgress(bar, caption, maximum);
}

void setProgressPosition(ProgressBar bar, int position)
{
    if (progressSink)
        progressSink->setProgressPosition(bar, position);
}

void endProgress(ProgressBar bar)
{
    if (progressSink)
        progressSink->endProgress(bar);
}

} // namespace zolen
