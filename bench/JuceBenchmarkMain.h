#pragma once

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

namespace ov::bench
{
/** Runs the registered benchmarks with JUCE's runtime up and the calling thread as the message
    thread, for code that posts results back to it. */
inline int runWithJuce (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juceRuntime;
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
} // namespace ov::bench
