#pragma once

#include <juce_core/juce_core.h>

namespace nvk
{
/** Lets one thread cancel the web stream another thread is reading. A cancel before the stream is
    attached cancels it as soon as it is; a stream is cancelled at most while it is attached. */
class RequestCancellation
{
public:
    /** Cancels the attached stream, and any stream attached later. */
    void cancel();
    bool isCancelled() const;

    /** Makes the stream the one cancel() reaches until detach(); cancels it at once when cancel()
        came first. Returns false then. */
    bool attach (juce::WebInputStream& stream);
    /** Call before the attached stream is destroyed. */
    void detach();

private:
    mutable juce::CriticalSection lock;
    bool cancelled = false;
    juce::WebInputStream* attached = nullptr;
};
} // namespace nvk
