// What a call leaves held only by itself is freed when the call ends, cycles included, so the
// stand-in's memory stays flat over thousands of calls; what anything still holds stays.
#include "SnippetHost.h"

#include "hostsim/language/ResidentMemory.h"

#include <gtest/gtest.h>

using ov::test::SnippetHost;

TEST (CycleCollection, ThousandsOfCallsLeavingSelfHoldingContainersKeepMemoryFlat)
{
    hostsim::HostSession host (SnippetHost::config (false));
    // Leave makes two cycles: d holds itself, and d and a hold each other. Joining '!' to the
    // payload makes a new string of 262,145 characters per call, so 1,000 leaked calls would hold
    // about 250 MiB, far over the 64 MiB allowed below. Split leaves a cycle holding thousands of
    // small strings instead of one big one.
    ASSERT_EQ (host.loadPluginText ("P", "{\n"
                                         "\tLeave \"(payload) { d = CreateDictionary(); d.self = d; d.payload = payload & '!';\n"
                                         "a = CreateSparseArray(d); d.list = a; return 1; }\"\n"
                                         "\tSplit \"(text) { d = CreateDictionary(); d.self = d; d.parts = SplitString(text, ','); return 1; }\"\n"
                                         "}\n"),
               "");
    const juce::Array<juce::var> payload { juce::String::repeatedString ("x", 1 << 18) };
    const juce::Array<juce::var> text { juce::String::repeatedString ("x,", 1 << 11) };
    const auto callBoth = [&] (int times) {
        for (int i = 0; i < times; ++i)
            if (! host.callMethod ("P", "Leave", payload).ok() || ! host.callMethod ("P", "Split", text).ok())
                return false;
        return true;
    };
    // The first 50 calls let one-time growth, such as the allocator's, happen before memory is
    // measured.
    ASSERT_TRUE (callBoth (50));
    const auto before = hostsim::residentBytes();
    ASSERT_TRUE (callBoth (1000));
    const auto after = hostsim::residentBytes();
    // The count finds even one leaked container, while the memory check also finds growth that the
    // count does not cover.
    EXPECT_EQ (host.liveHoldingObjects(), 0u) << "objects left holding others after 2,000 calls";
    EXPECT_LT (after, before + (size_t { 64 } << 20)) << "the stand-in grew by " << ((after - before) >> 20) << " MiB over 2,000 calls";
}

TEST (CycleCollection, DataStillHeldStaysWhateverHoldsIt)
{
    hostsim::HostSession host (SnippetHost::config (false));
    // Keep makes three dictionaries that hold themselves, each kept by a different owner: a
    // plug-in global, a property on the host's application object, and a global whose dictionary
    // also has a bound method.
    ASSERT_EQ (host.loadPluginText ("P", "{\n"
                                         "\tStore \"\"\n"
                                         "\tBound \"\"\n"
                                         "\tKeep \"() { g = CreateDictionary(); g.self = g; g.v = 'global'; Store = g;\n"
                                         "h = CreateDictionary(); h.self = h; h.v = 'host'; Sibelius._property:Kept = h;\n"
                                         "b = CreateDictionary(); b.me = b; b.v = 'bound'; b.SetMethod('Get', Self, 'GetV'); Bound = b; return 1; }\"\n"
                                         "\tGetV \"(d) { return d.me.v; }\"\n"
                                         "\tWaste \"() { w = CreateSparseArray(); w[0] = w; return 1; }\"\n"
                                         "\tRead \"() { return Store.self.self.v & ' ' & Sibelius._property:Kept.self.v & ' ' & Bound.Get(); }\"\n"
                                         "}\n"),
               "");
    ASSERT_TRUE (host.callMethod ("P", "Keep", {}).ok());
    // Each Waste call leaves an array that holds only itself, so there is garbage to free while
    // the kept cycles must survive.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE (host.callMethod ("P", "Waste", {}).ok());
    const auto read = host.callMethod ("P", "Read", {});
    ASSERT_TRUE (read.ok()) << read.message;
    EXPECT_EQ (read.value, juce::var ("global host bound"));
    EXPECT_EQ (host.liveHoldingObjects(), 5u) << "the plug-in, the host's application object and three dictionaries";

    // Once the plug-in goes, only the host's own property still holds its dictionary.
    host.unloadPlugin ("P");
    // Of the five, the plug-in goes along with the two dictionaries its globals held, although
    // both of those also hold themselves.
    EXPECT_EQ (host.liveHoldingObjects(), 2u) << "the host's application object and the dictionary it holds";
}

TEST (CycleCollection, DataNestedTwoHundredThousandLevelsDeepIsFreedWithoutRecursion)
{
    auto config = SnippetHost::config (false);
    // The loops build 200,000 levels, so this allows about 100 steps for each.
    config.maxSteps = 20'000'000;
    hostsim::HostSession host (config);
    // Arrays and Records build plain chains, where dropping the head frees the next link and so
    // on; one nested destructor call per level could exhaust the stack. Cycle ties the last array
    // back to the first, so no link is free of holders and the chain must be found as a whole.
    ASSERT_EQ (host.loadPluginText ("P", "{\n"
                                         "\tArrays \"() { a = null; for i = 0 to 200000 { a = CreateSparseArray(a); } return 1; }\"\n"
                                         "\tRecords \"() { d = null; for i = 0 to 200000 { e = CreateDictionary(); e.next = d; d = e; } return 1; }\"\n"
                                         "\tCycle \"() { a = CreateSparseArray(); first = a; for i = 0 to 200000 { a = CreateSparseArray(a); }\n"
                                         "first[1] = a; return 1; }\"\n"
                                         "}\n"),
               "");
    for (const auto* method : { "Arrays", "Records", "Cycle" })
    {
        const auto result = host.callMethod ("P", method, {});
        EXPECT_TRUE (result.ok()) << method << ": " << result.message;
    }
    EXPECT_EQ (host.liveHoldingObjects(), 0u);
}
