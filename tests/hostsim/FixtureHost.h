#pragma once

#include "hostsim/session/HostSession.h"

#include <ostream>

namespace ov::test
{
/** A strict host with one fixture folder of tests/hostsim: its plug-in loaded and its score open. */
struct FixtureHost
{
    FixtureHost (const hostsim::HostConfig& config, juce::String folderName, const juce::String& plugin, const juce::String& score)
        : host (config), folder (std::move (folderName))
    {
        loadError = host.loadPluginFile (fixture (plugin));
        scoreError = host.openScoreFile (fixture (score));
    }

    static juce::File fixtureFile (const juce::String& folderName, const juce::String& name)
    {
        return juce::File (OV_SOURCE_DIR).getChildFile ("tests/hostsim").getChildFile (folderName).getChildFile (name);
    }
    juce::File fixture (const juce::String& name) const { return fixtureFile (folder, name); }

    /** Runs a method body in a plug-in of its own against the same score. */
    hostsim::RunResult runSnippet (const juce::String& body)
    {
        host.unloadPlugin ("Snippet");
        auto error = host.loadPluginText ("Snippet", "{\n\tRun \"() {\n" + body + "\n}\"\n}\n");
        if (error.isNotEmpty())
            return { hostsim::RunResult::Outcome::failed, {}, "load: " + error };
        return host.callMethod ("Snippet", "Run", {});
    }

    hostsim::HostSession host;
    juce::String folder, loadError, scoreError;
};
} // namespace ov::test

namespace hostsim
{
/** A run's outcome by name in a failure, not as its bytes. */
inline void PrintTo (RunResult::Outcome outcome, std::ostream* os)
{
    static const char* const names[] = { "returned", "stopped", "exited", "failed" };
    *os << names[static_cast<int> (outcome)];
}
} // namespace hostsim
