/*
 * Runs each web request on its own thread and brings the response back to the message thread,
 * where a job list tracks what is still running. start() adds a job, the thread posts its response
 * with the job's id, and deliver() removes the job, joins the thread and calls back. shutdown()
 * empties the list first, so a response already posted finds no job and is dropped.
 */
#include "products/nvk/client/RunningRequests.h"

#include "products/nvk/client/RequestCancellation.h"

#include <algorithm>
#include <system_error>

namespace nvk
{
namespace
{
RunningRequests* processWideOwner = nullptr;
bool processWideOwnerDeleted = false;
} // namespace

RunningRequests::RunningRequests() = default;

RunningRequests::~RunningRequests()
{
    // Cleared and marked before the wait in shutdown(), so getInstance() returns null from here on
    // instead of handing out a dying object or making a new one.
    if (processWideOwner == this)
    {
        processWideOwner = nullptr;
        processWideOwnerDeleted = true;
    }
    shutdown();
}

RunningRequests* RunningRequests::getInstance()
{
    if (processWideOwner == nullptr && ! processWideOwnerDeleted)
        processWideOwner = new RunningRequests();
    return processWideOwner;
}

bool RunningRequests::start (NvkHttp::Request request, std::shared_ptr<bool> alive, NvkHttp::Callback callback)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (shutDown)
        return false;

    Job job { ++lastId, std::move (alive), std::move (callback),
              std::make_shared<RequestCancellation>(), std::make_shared<juce::WaitableEvent>(), {} };
    try
    {
        // The thread gets its own request and shared pointers, since the job moves into the vector
        // and may be gone before the thread ends. The weak reference is made on the message thread
        // and looked up only there.
        job.thread = std::thread ([request = std::move (request), cancellation = job.cancellation, finished = job.finished,
                                   owner = juce::WeakReference<RunningRequests> (this), id = job.id]
        {
            auto response = NvkHttp::perform (request, *cancellation);
            // A cancelled request is being waited for by its owner's shutdown: nothing to deliver.
            if (! cancellation->isCancelled())
                juce::MessageManager::callAsync ([owner, id, response = std::move (response)]
                {
                    if (auto* requests = owner.get())
                        requests->deliver (id, response);
                });
            finished->signal();
        });
    }
    catch (const std::system_error& e)
    {
        juce::Logger::writeToLog ("Assistant: no thread for a web request (" + juce::String (e.what()) + ")");
        return false;
    }
    jobs.push_back (std::move (job));
    return true;
}

void RunningRequests::deliver (juce::uint64 id, const NvkHttpResponse& response)
{
    JUCE_ASSERT_MESSAGE_THREAD
    const auto found = std::find_if (jobs.begin(), jobs.end(), [id] (const Job& job) { return job.id == id; });
    if (found == jobs.end())
        return;
    // Taken out of the list before the callback runs, because the callback may call start() or
    // shutdown(), which change the vector.
    auto job = std::move (*found);
    jobs.erase (found);
    // The thread posted this as its last act; the join only waits for it to return.
    job.thread.join();
    if (job.alive != nullptr && *job.alive && job.callback)
        job.callback (response);
}

bool RunningRequests::shutdown (int maxWaitMs)
{
    JUCE_ASSERT_MESSAGE_THREAD
    shutDown = true;
    auto ending = std::move (jobs);
    jobs.clear();
    // All are cancelled before the first wait, so the threads can wind down side by side.
    for (auto& job : ending)
        job.cancellation->cancel();

    const auto deadline = juce::Time::currentTimeMillis() + maxWaitMs;
    bool allEnded = true;
    for (auto& job : ending)
    {
        // One deadline covers all jobs: with 3000 ms in all and 1000 spent on the first, the
        // second gets 2000. It is held at 0 or more because a negative timeout makes a
        // WaitableEvent wait for ever.
        const auto left = (int) juce::jmax<juce::int64> (0, deadline - juce::Time::currentTimeMillis());
        if (job.finished->wait (left))
        {
            job.thread.join();
            continue;
        }
        // Its state is shared with the thread, and the library stays loaded (platform::canLoadWebLibrary).
        job.thread.detach();
        allEnded = false;
    }
    if (! allEnded)
        juce::Logger::writeToLog ("Assistant: a cancelled web request was still running after "
                                  + juce::String (maxWaitMs) + " ms; left to end on its own");
    return allEnded;
}

int RunningRequests::getNumRunning() const
{
    JUCE_ASSERT_MESSAGE_THREAD
    return (int) jobs.size();
}
} // namespace nvk
