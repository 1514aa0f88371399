#pragma once

#include "hostsim/session/HostConfig.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace ov::test
{
/** The assumed host members each kit plug-in relies on, one list beside each product's tests:
    "assumed-host-members.txt", one qualified name a line ("Selection.TopStaff", or a reading such
    as "Score.NthStaff:outside"), "#" starting a comment. A strict test host trusts the companion's
    list and the running plug-in's own and nothing else, so a plug-in that starts relying on
    another assumed member fails its tests until its list names it. */
class AssumedMemberLists
{
public:
    struct KitPlugin
    {
        juce::String plugin;      // "OV_Brindle"
        juce::String productCode; // "BRD"; empty for the companion
        juce::String testArea;    // the folder under tests/ that holds the list
    };

    /** The companion first, then every product's plug-in. */
    static const std::vector<KitPlugin>& kitPlugins();
    /** The plug-in of a product code ("BRD" gives "OV_Brindle"); empty for an unknown code. */
    static juce::String pluginOf (const juce::String& productCode);
    static juce::File listFile (const juce::String& plugin);
    /** The plug-in's own list as written (the companion's for "KLE"). */
    static juce::StringArray listedFor (const juce::String& plugin);
    /** The name of a test's own plug-in, standing in for another tool or the user: a strict test
        host trusts it with every list the host trusts. */
    static constexpr const char* testScript = "Snippet";

    /** What a strict host running these plug-ins trusts: the companion's list in the companion's
        methods, and each plug-in's own list in its own ("Plugin/Owner.Member"), so that an entry a
        list drops is missed even where another list names it too; the test's script trusts them all. */
    static juce::StringArray trustedFor (const juce::StringArray& plugins);
    /** A strict host trusting that. */
    static hostsim::HostConfig strictConfigFor (const juce::StringArray& plugins);
    /** A strict host trusting what any kit plug-in relies on, in any plug-in's methods: for tests
        of the stand-in itself, whose plug-ins are snippets of their own. */
    static hostsim::HostConfig strictConfigForEveryKitPlugin();
};
} // namespace ov::test
