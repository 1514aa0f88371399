/*
 * Sets up a simulated host with the companion and the test plug-ins installed under a temporary
 * home, for the companion tests to build on. The constructor writes the files, loads them, runs
 * their initialisation and opens a score, in that order, since each step uses the result of the
 * one before. The remaining methods call plug-in code and read back its results, its files and the
 * score's text.
 */
#include "KleHost.h"

#include "AssumedMemberLists.h"

#include "core/HostPluginFiles.h"
#include "core/KitFolders.h"

namespace ov::test
{
namespace
{
hostsim::HostConfig strictHost (const juce::StringArray& alsoTrusted)
{
    auto config = AssumedMemberLists::strictConfigFor ({});
    // Adds to the strict list, so a test can use a few more members without widening it for other
    // tests.
    config.trustedMembers.addArray (alsoTrusted);
    config.launchForReal = false;
    config.maxSteps = 2'000'000;
    return config;
}
} // namespace

// The path holds spaces, an apostrophe, double quotes and a backslash, so every test built on this
// class loads a companion whose path needed escaping. It is built from home, which must therefore
// be initialised first.
KleHost::KleHost (const juce::StringArray& alsoTrusted)
    : kitExecutable (home.path().getChildFile ("Tools of O'Brien \"the \\ one\"").getChildFile ("Orvanta Tools")),
      host (strictHost (alsoTrusted))
{
    kitExecutable.create();
    EXPECT_TRUE (utils::installCompanionPluginFor (kitExecutable));
    const auto fixtures = juce::File (OV_SOURCE_DIR).getChildFile ("tests/companion/plugins");
    for (const auto& name : { "OV_Brindle.plg", "Probe.plg" })
        fixtures.getChildFile (name).copyFileTo (utils::getKitFolder().getChildFile (name));
    // A kit plug-in whose product may not write to the guest outbox.
    fixtures.getChildFile ("OV_Brindle.plg").copyFileTo (utils::getKitFolder().getChildFile ("OV_Fennic.plg"));
    fixtures.getChildFile ("Helper.plg").copyFileTo (utils::getHostPluginFolder().getChildFile ("Helper.plg"));

    // Joined into one string so that a failure prints every load message.
    EXPECT_EQ (host.loadInstalledPlugins().joinIntoString ("\n"), juce::String());
    for (const auto& r : host.runInitialize())
        EXPECT_TRUE (r.ok()) << r.message;
    // Leaves a score open, so scripts have an active one even if the test opens none.
    openScoreWith ({});
}

hostsim::RunResult KleHost::call (const juce::String& plugin, const juce::String& method, juce::Array<juce::var> args)
{
    return host.callMethod (plugin, method, args);
}

juce::var KleHost::kle (const juce::String& method, juce::Array<juce::var> args)
{
    const auto r = call ("KLE", method, std::move (args));
    // A failed call is recorded but does not stop the test; the value is returned either way.
    EXPECT_TRUE (r.ok()) << method << ": " << r.message;
    return r.value;
}

juce::File KleHost::mailbox (const juce::String& name) const
{
    return utils::getKitTempFolder().getChildFile (name);
}

juce::String KleHost::otherInformation() const
{
    return host.dumpScore()["otherInformation"].toString();
}

void KleHost::openScoreWith (const juce::String& text, std::vector<int> barLengths)
{
    auto score = hostsim::SimScore::withBars (std::move (barLengths));
    // Only the name is set; no file is created at this path here.
    score.fileName = home.path().getChildFile ("Scores/Suite.sib").getFullPathName();
    score.title = "Suite";
    score.otherInformation = text;
    host.openScore (score);
}
} // namespace ov::test
