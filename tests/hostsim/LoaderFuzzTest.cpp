/*
 * Feeds damaged plug-in texts to the loader and runs the methods of those that still load. Each
 * round takes the next seed text, lets Mutator make a few random edits and tries the result under
 * two sets of loader rules. A refusal must name the plug-in, and a failed run must carry a
 * message; beyond that, getting through without a crash is the test. One generator with a fixed
 * seed serves all rounds, so a text depends on every round before it.
 */
#include "SnippetHost.h"

#include "hostsim/language/PluginLoader.h"
#include "hostsim/language/TextDecoding.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
/** Mutates plug-in texts at random (fixed seed): flips, inserts of the characters that matter to
    the grammar, deletions, duplications and truncation. */
class Mutator
{
public:
    explicit Mutator (unsigned seed) : rng (seed) {}

    std::string mutate (std::string text)
    {
        const int edits = 1 + pick (4);
        // An erase or a cut at position 0 can empty the text; stopping then keeps the next edit
        // from indexing into nothing.
        for (int i = 0; i < edits && ! text.empty(); ++i)
        {
            const size_t at = static_cast<size_t> (pick (static_cast<int> (text.size())));
            switch (pick (6))
            {
                case 0: text[at] = static_cast<char> (pick (256)); break;
                case 1: text.insert (at, 1, grammar[static_cast<size_t> (pick (static_cast<int> (grammar.size())))]); break;
                // The length may reach past the end, since erase and substr both stop at the last
                // character.
                case 2: text.erase (at, static_cast<size_t> (1 + pick (8))); break;
                case 3: text.insert (at, text.substr (at, static_cast<size_t> (1 + pick (40)))); break;
                case 4: text.resize (at); break;
                default: text.insert (at, pick (2) == 0 ? " and " : " & "); break;
            }
        }
        return text;
    }

private:
    // Gives 0 to n - 1. The distribution needs its upper bound to be no smaller than its lower, so
    // an n of 0 is raised to the range 0 to 0.
    int pick (int n) { return std::uniform_int_distribution<int> (0, juce::jmax (0, n - 1)) (rng); }

    std::mt19937 rng;
    const std::string grammar = "{}()[]\"'\\;,.:=<>+-*/%&@_ \n\tx0";
};

// The order matters: the test loads the second entry, unmutated, as the Helper plug-in.
std::vector<std::string> seedTexts()
{
    std::vector<std::string> seeds;
    for (auto* name : { "Bridge.plg", "Helper.plg" })
        seeds.push_back (juce::File (OV_SOURCE_DIR "/tests/hostsim/plugins").getChildFile (name).loadFileAsString().toStdString());
    seeds.push_back (ov::test::SnippetHost::pluginText (
                         "d = CreateDictionary('a', 1); d.SetMethod('T', Self, 'Twice'); a = CreateSparseArray(); a[3] = d.T(2); "
                         "for i = 0 to 3 step 1 { switch (i) { case (1) { a.Push(@n); } default { x = not (i = 2); } } } "
                         "for each Name k in d { Self._property:g = k & 'x'; } while (false) { } return a;")
                         .toStdString());
    auto utf16 = hostsim::TextDecoding::encodeUtf16Le (juce::String (seeds[0]).replace ("\n", "\r\n"), true);
    // The size is passed because UTF-16 text holds zero bytes, at which a plain C string would
    // end.
    seeds.emplace_back (static_cast<const char*> (utf16.getData()), utf16.getSize());
    return seeds;
}
} // namespace

TEST (LoaderFuzz, MutatedTextsGiveErrorsOrRunsNeverCrashes)
{
    auto config = hostsim::HostConfig {};
    // Mutations can produce endless loops or recursion, so low limits on steps and depth keep each
    // run short.
    config.maxSteps = 5000;
    config.maxDepth = 40;
    config.launchForReal = false;
    const hostsim::PluginLoader::Rules rules[] = { { false, {} }, { true, [] (const juce::String& n)
                                                                   { return hostsim::HostMemberTable::standard().isHostName (n); } } };
    Mutator mutator (20261213);
    int loaded = 0, refused = 0;
    const auto seeds = seedTexts();
    for (int round = 0; round < 4000; ++round)
    {
        const auto text = mutator.mutate (seeds[static_cast<size_t> (round) % seeds.size()]);
        juce::MemoryBlock bytes (text.data(), text.size());
        for (auto& r : rules)
        {
            auto result = hostsim::PluginLoader::loadBytes ("F", bytes, r);
            if (result.plugin == nullptr)
            {
                ++refused;
                EXPECT_TRUE (result.error.startsWith ("F.plg")) << result.error;
                continue;
            }
            ++loaded;
            hostsim::HostSession host (config);
            host.loadPluginText ("Helper", seeds[1]);
            juce::String decodeError;
            // This load goes through decoding and the session's own settings, so it may refuse a
            // text that loadBytes accepted.
            if (host.loadPluginText ("F", hostsim::TextDecoding::decode (bytes, decodeError).value_or ("")).isNotEmpty())
                continue;
            for (auto& method : result.plugin->methodNames())
            {
                // The same two arguments go to each method, whatever parameters it declares, so
                // wrong counts and types are exercised too.
                auto run = host.callMethod ("F", method, juce::var (juce::Array<juce::var> { 1, "x" }));
                EXPECT_TRUE (run.ok() || run.outcome != hostsim::RunResult::Outcome::failed || run.message.isNotEmpty());
            }
        }
    }
    // Both paths must have been exercised, or the mutations are too mild or too wild to mean anything.
    EXPECT_GT (loaded, 100);
    EXPECT_GT (refused, 100);
}
