// Plug-in data that refers back to itself is freed with its plug-in and with the host session.
#include "SnippetHost.h"

#include <gtest/gtest.h>

namespace
{
// Weak references, so that watching the two objects does not keep them alive. An empty Held counts
// as expired.
struct Held
{
    std::weak_ptr<hostsim::ScriptObject> plugin, kept;
};

// Runs the body in plug-in "P" and watches the plug-in and its global "kept".
Held runAndWatch (ov::test::SnippetHost& snippet, const juce::String& body)
{
    const auto result = snippet.run (body);
    EXPECT_TRUE (result.ok()) << result.message;
    auto plugin = snippet.host.findPlugin ("P");
    if (plugin == nullptr)
        return {};
    // The local shared pointer ends with this return; from then on only the host and the script
    // data hold the plug-in.
    return { plugin, plugin->global ("kept").toObject() };
}

TEST (PluginLifetime, CyclesInPluginDataAreFreedOnUnloadAndWithTheSession)
{
    struct Case
    {
        const char* name;
        const char* body;
    };
    // Each body leaves its object in the global "kept", from which the cycle can be reached. In
    // the second case a holds b and b holds a, so watching a is enough to see whether the pair is
    // freed.
    const Case cases[] = {
        { "a dictionary bound to a method of its plug-in",
          "Self._property:kept = CreateDictionary(); kept.SetMethod('joined', Self, 'JoinBase'); kept.base = 'a'; return kept.joined('b');" },
        { "two dictionaries naming each other",
          "a = CreateDictionary(); b = CreateDictionary('other', a); a.other = b; Self._property:kept = a;" },
        { "an array holding itself", "arr = CreateSparseArray(); arr.Push(arr); Self._property:kept = arr;" },
        { "the plug-in's own reference in its data", "Self._property:kept = CreateDictionary('me', Self);" },
    };
    for (const auto& c : cases)
    {
        {
            ov::test::SnippetHost snippet;
            const auto held = runAndWatch (snippet, c.body);
            // The object has to be alive after the run, or finding it expired later would prove
            // nothing.
            ASSERT_FALSE (held.kept.expired()) << c.name;
            snippet.host.unloadPlugin ("P");
            EXPECT_TRUE (held.plugin.expired()) << "unload: " << c.name;
            EXPECT_TRUE (held.kept.expired()) << "unload: " << c.name;
        }
        // Declared outside the block so that the weak references outlast the host, which is
        // destroyed at the inner closing brace without any unload call.
        Held held;
        {
            ov::test::SnippetHost snippet;
            held = runAndWatch (snippet, c.body);
        }
        EXPECT_TRUE (held.plugin.expired()) << "session end: " << c.name;
        EXPECT_TRUE (held.kept.expired()) << "session end: " << c.name;
    }
}

TEST (PluginLifetime, UnloadingKeepsWhatAnotherPluginStillHolds)
{
    ov::test::SnippetHost snippet;
    // Q has to be loaded before P's body runs, because that body calls Q.Keep.
    ASSERT_EQ (snippet.host.loadPluginText ("Q", "{\n\tKeep \"(d) { Self._property:kept = d; }\"\n\tReadBack \"() { return kept.self.count; }\"\n}\n"), juce::String());
    const auto held = runAndWatch (snippet, "Self._property:kept = CreateDictionary('count', 7); d = kept; d.self = d; Q.Keep(d);");
    snippet.host.unloadPlugin ("P");
    EXPECT_TRUE (held.plugin.expired());
    ASSERT_FALSE (held.kept.expired());
    const auto fromQ = snippet.host.callMethod ("Q", "ReadBack", {});
    ASSERT_TRUE (fromQ.ok()) << fromQ.message;
    // ReadBack goes through the dictionary's reference to itself before it reads count. Getting 7
    // shows that unloading P left the contents whole, not merely the object.
    EXPECT_EQ ((int) fromQ.value, 7);
}
} // namespace
