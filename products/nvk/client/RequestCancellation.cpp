/*
 * Keeps the cancelled flag and the attached stream under one lock, so a cancel and an attach on
 * two threads cannot miss each other: whichever comes second sees what the first one left.
 */
#include "products/nvk/client/RequestCancellation.h"

namespace nvk
{
void RequestCancellation::cancel()
{
    const juce::ScopedLock sl (lock);
    cancelled = true;
    if (attached != nullptr)
        attached->cancel();
}

bool RequestCancellation::isCancelled() const
{
    const juce::ScopedLock sl (lock);
    return cancelled;
}

bool RequestCancellation::attach (juce::WebInputStream& stream)
{
    const juce::ScopedLock sl (lock);
    if (cancelled)
    {
        stream.cancel();
        return false;
    }
    attached = &stream;
    return true;
}

void RequestCancellation::detach()
{
    // Waits for a cancel() in progress, which holds the lock while it uses the stream, so the
    // stream can be destroyed once this returns.
    const juce::ScopedLock sl (lock);
    attached = nullptr;
}
} // namespace nvk
