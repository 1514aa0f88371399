// Assistant chat list: the layout that follows one new message, in a list of 49 short messages
// with and without a 3 MB message among them (goal: the big message costs nothing once it is laid
// out, so the ratio to the short list stays near 1), and the layout of the 3 MB message itself
// (goal: bounded, whatever the message's length), against the layout of one short message.
// Run: build-release/bench/bench_NvkChatLayoutBench
#include "bench/JuceBenchmarkMain.h"
#include "bench/WallTime.h"

#include <benchmark/benchmark.h>

#include "products/nvk/chat/ChatMessages.h"
#include "products/nvk/window/ChatMessageList.h"

#include <functional>
#include <string>
#include <utility>

namespace
{
using ov::bench::millisecondsOf;

const juce::String shortText = "Deleted bars 2-3 of the Flute. The score now has 38 bars.";

juce::String bigText()
{
    juce::String line = "The reply goes on and on with words that wrap like any answer would. ";
    return juce::String::repeatedString (line, 3 * 1024 * 1024 / line.length());
}

/** A list of 440 by 600 pixels holding 48 short messages and, when asked, a big one. */
struct ChatList
{
    explicit ChatList (bool withBigMessage)
    {
        for (int i = 0; i < 48; ++i)
            nvk::addChatMessage (state, i % 2 == 0 ? "user" : "assistant", shortText);
        if (withBigMessage)
            nvk::addChatMessage (state, "assistant", bigText());
        list.setSize (440, 600);
    }

    /** The time of the layout that follows one more message. */
    double addOneMs (const juce::String& text)
    {
        return millisecondsOf ([&] { nvk::addChatMessage (state, "assistant", text); });
    }

    nvk::State state;
    nvk::ChatMessageList list { state };
};

/** Rounds of a measured step and a baseline step; reports both means and the ratio "big_per_short". */
void timeAgainstBaseline (benchmark::State& state, const std::string& measuredName, const std::string& baselineName,
                          const std::function<std::pair<double, double>()>& round)
{
    double measuredMs = 0, baselineMs = 0;
    for (auto _ : state)
    {
        const auto [measured, baseline] = round();
        measuredMs += measured;
        baselineMs += baseline;
        state.SetIterationTime (measured / 1000.0);
    }
    const auto n = (double) state.iterations();
    state.counters[measuredName] = measuredMs / n;
    state.counters[baselineName] = baselineMs / n;
    state.counters["big_per_short"] = measuredMs / baselineMs;
}

void BM_AddAMessageBesideABigOne (benchmark::State& state)
{
    ChatList big (true), small (false);
    timeAgainstBaseline (state, "with_big_ms", "short_only_ms", [&]
    {
        const auto baseline = small.addOneMs (shortText);
        return std::pair (big.addOneMs (shortText), baseline);
    });
}

void BM_AddTheBigMessage (benchmark::State& state)
{
    const auto big = bigText();
    timeAgainstBaseline (state, "big_ms", "short_ms", [&]
    {
        ChatList list (false);
        const auto baseline = list.addOneMs (shortText);
        return std::pair (list.addOneMs (big), baseline);
    });
}
} // namespace

BENCHMARK (BM_AddAMessageBesideABigOne)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (5);
BENCHMARK (BM_AddTheBigMessage)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (3);

int main (int argc, char** argv) { return ov::bench::runWithJuce (argc, argv); }
