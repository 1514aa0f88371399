#include "core/CallNoSoonerThan.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace utils
{
namespace
{
/** The calls still waiting. They are owned here, not by the framework's self-deleting timers, so
    calls still pending when the message loop shuts down are freed with it instead of leaking. */
class PendingCalls final : public juce::DeletedAtShutdown
{
public:
    ~PendingCalls() override { clearSingletonInstance(); }

    void add (int delayMs, std::function<void()> fn)
    {
        calls.push_back (std::make_unique<Call> (*this, delayMs, std::move (fn)));
    }

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (PendingCalls)

private:
    struct Call final : juce::Timer
    {
        Call (PendingCalls& ownerToUse, int delayMs, std::function<void()> fnToRun)
            : owner (ownerToUse), dueMs (juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (0, delayMs)),
              fn (std::move (fnToRun))
        {
            startTimer (juce::jmax (1, delayMs));
        }

        void timerCallback() override
        {
            // Differences of the wrapping counter stay right across a wrap.
            const auto remaining = (juce::int32) (dueMs - juce::Time::getMillisecondCounter());
            if (remaining > 0)
            {
                startTimer (remaining);
                return;
            }
            stopTimer();
            // Taken out first: the call may schedule new calls.
            const auto self = owner.release (this);
            fn();
        }

        PendingCalls& owner;
        const juce::uint32 dueMs;
        std::function<void()> fn;
    };

    std::unique_ptr<Call> release (Call* call)
    {
        const auto it = std::find_if (calls.begin(), calls.end(), [call] (const auto& c) { return c.get() == call; });
        auto taken = std::move (*it);
        calls.erase (it);
        return taken;
    }

    std::vector<std::unique_ptr<Call>> calls;
};

JUCE_IMPLEMENT_SINGLETON (PendingCalls)
} // namespace

void callNoSoonerThan (int delayMs, std::function<void()> fn)
{
    PendingCalls::getInstance()->add (delayMs, std::move (fn));
}
} // namespace utils
