#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace lmv
{
/** A pool job running one function, which is handed the job's stop test. Names its thread after
    the pool, so the media pools show as "PCM loader" and "Peak builder". */
class PoolJob final : public juce::ThreadPoolJob
{
public:
    using Work = std::function<void (const std::function<bool()>& shouldStop)>;

    PoolJob (juce::String poolName, Work workToRun);

    JobStatus runJob() override;

private:
    juce::String poolName;
    Work work;
};
} // namespace lmv
