#pragma once

#include "AssumedMemberLists.h"
#include "hostsim/session/HostSession.h"

namespace ov::test
{
/** Runs a method body inside a small plug-in "P" with a few fixed helpers, in a fresh host: a
    strict one trusts what the kit's plug-ins rely on and the assumed rows a test names. */
struct SnippetHost
{
    explicit SnippetHost (bool strict = true, const juce::StringArray& alsoTrusted = {}) : host (config (strict, alsoTrusted)) {}

    static hostsim::HostConfig config (bool strict, const juce::StringArray& alsoTrusted = {})
    {
        auto c = strict ? ov::test::AssumedMemberLists::strictConfigForEveryKitPlugin() : hostsim::HostConfig {};
        c.trustedMembers.addArray (alsoTrusted);
        c.maxSteps = 100000; // endless loops fail fast
        return c;
    }

    /** The load error, if the text did not load; otherwise the run's result. */
    hostsim::RunResult run (const juce::String& body)
    {
        host.unloadPlugin ("P");
        auto error = host.loadPluginText ("P", pluginText (body));
        if (error.isNotEmpty())
            return { hostsim::RunResult::Outcome::failed, {}, "load: " + error };
        return host.callMethod ("P", "Run", {});
    }

    static juce::String pluginText (const juce::String& body)
    {
        return "{\n"
               "\tGreeting \"hello\"\n"
               "\tTwice \"(x) { return x * 2; }\"\n"
               "\tJoinBase \"(d, a) { return d.base & a; }\"\n"
               "\tSecondIsNull \"(a, b) { return b = null; }\"\n"
               "\tNoReturn \"() { x = 1; }\"\n"
               "\tRun \"() {\n"
            + body + "\n}\"\n}\n";
    }

    hostsim::HostSession host;
};

inline juce::String asJson (const juce::var& v) { return juce::JSON::toString (v, true); }
} // namespace ov::test
