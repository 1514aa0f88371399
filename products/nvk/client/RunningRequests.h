#pragma once

#include "products/nvk/client/NvkHttp.h"

#include <juce_events/juce_events.h>

#include <memory>
#include <thread>
#include <vector>

namespace nvk
{
class RequestCancellation;

/** Owns the assistant's web requests while they run, each on a thread of its own, and hands each
    response to the message thread. Deleting the owner cancels every request, waits for their
    threads (a bounded wait) and drops their callbacks. The framework deletes the process-wide owner
    at its shutdown, so no request outlives the framework nor the libcurl it closes at exit.
    Message thread only. */
class RunningRequests : private juce::DeletedAtShutdown
{
public:
    /** How long a shutdown waits, in all, for the cancelled requests' threads to end. */
    static constexpr int shutdownWaitMs = 3000;

    RunningRequests();
    ~RunningRequests() override;

    /** The process-wide owner, made on first use; null once the framework has deleted it. */
    static RunningRequests* getInstance();

    /** Runs NvkHttp::perform on a new thread, then calls back on the message thread while this owner
        lives and *alive is true. False, with nothing started, after shutdown or when no thread can
        start. */
    bool start (NvkHttp::Request request, std::shared_ptr<bool> alive, NvkHttp::Callback callback);

    /** Cancels every running request and waits up to maxWaitMs in all for their threads; their
        callbacks never run and later starts fail. False when a thread outlasted the wait: it is left
        to end on its own, its response dropped. */
    bool shutdown (int maxWaitMs = shutdownWaitMs);

    /** Requests started whose callback has not been delivered or dropped yet. */
    int getNumRunning() const;

private:
    struct Job
    {
        juce::uint64 id = 0;
        std::shared_ptr<bool> alive;
        NvkHttp::Callback callback;
        std::shared_ptr<RequestCancellation> cancellation;
        std::shared_ptr<juce::WaitableEvent> finished;
        std::thread thread;
    };

    void deliver (juce::uint64 id, const NvkHttpResponse& response);

    std::vector<Job> jobs;
    juce::uint64 lastId = 0;
    bool shutDown = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE (RunningRequests)
    JUCE_DECLARE_NON_COPYABLE (RunningRequests)
};
} // namespace nvk
