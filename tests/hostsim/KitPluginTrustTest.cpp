// Each kit plug-in's list of the assumed host members it relies on: printed, checked against the
// member table and the plug-in's text, and the only assumptions a strict host running it allows.
#include "AssumedMemberLists.h"

#include "hostsim/members/HostMemberTable.h"
#include "hostsim/session/HostSession.h"

#include <gtest/gtest.h>

#include <iostream>

namespace
{
using ov::test::AssumedMemberLists;

juce::File pluginFile (const juce::String& plugin)
{
    return juce::File (OV_SOURCE_DIR).getChildFile ("hostplugins").getChildFile (plugin + ".plg");
}

/** The member's own name, as a plug-in writes it: "Score.NthStaff:outside" gives "NthStaff". */
juce::String writtenName (const juce::String& qualified)
{
    return qualified.upToFirstOccurrenceOf (":", false, false).fromLastOccurrenceOf (".", false, false);
}

/** A strict host running the companion and the plug-in with its own list. */
struct StrictKitHost
{
    explicit StrictKitHost (const juce::String& plugin) : host (AssumedMemberLists::strictConfigFor ({ plugin }))
    {
        juce::StringArray plugins { "KLE", plugin };
        plugins.removeDuplicates (false);
        for (const auto& name : plugins)
            loadErrors << host.loadPluginFile (pluginFile (name));
    }

    hostsim::HostSession host;
    juce::String loadErrors;
};
} // namespace

TEST (KitPluginTrust, EveryListNamesAssumedMembersItsPluginWritesAndIsPrinted)
{
    const auto assumed = hostsim::HostMemberTable::standard().assumedNames();
    const auto companion = AssumedMemberLists::listedFor ("KLE");
    juce::StringArray everyTrusted;
    for (const auto& kitPlugin : AssumedMemberLists::kitPlugins())
    {
        const auto& plugin = kitPlugin.plugin;
        const auto listed = AssumedMemberLists::listedFor (plugin);
        const auto text = pluginFile (plugin).loadFileAsString();
        ASSERT_TRUE (text.isNotEmpty()) << plugin;
        std::cout << plugin << " relies on " << listed.size() << " assumed host member(s)"
                  << (plugin == "KLE" ? "" : " besides the companion's") << " ("
                  << AssumedMemberLists::listFile (plugin).getRelativePathFrom (juce::File (OV_SOURCE_DIR)) << "):\n";
        for (const auto& member : listed)
        {
            std::cout << "  " << member << "\n";
            EXPECT_TRUE (assumed.contains (member)) << plugin << ": " << member << " is no assumed row of the member table";
            EXPECT_TRUE (text.containsIgnoreCase (writtenName (member))) << plugin << " no longer writes " << member;
            EXPECT_TRUE (plugin == "KLE" || ! companion.contains (member)) << plugin << ": " << member << " is on the companion's list";
            everyTrusted.addIfNotAlreadyThere (member);
        }
    }
    std::cout << "The kit trusts " << everyTrusted.size() << " of the " << assumed.size() << " assumed rows.\n";
}

TEST (KitPluginTrust, EveryPluginLoadsAndInitializesInAStrictHostWithItsOwnList)
{
    for (const auto& kitPlugin : AssumedMemberLists::kitPlugins())
    {
        StrictKitHost h (kitPlugin.plugin);
        EXPECT_EQ (h.loadErrors, juce::String()) << kitPlugin.plugin;
        for (const auto& r : h.host.runInitialize())
            EXPECT_TRUE (r.ok()) << kitPlugin.plugin << ": " << r.message;
    }
}

TEST (KitPluginTrust, AnAssumedMemberOffThePluginsListIsRefusedByName)
{
    // The page-layout plug-in's list holds no transport member.
    ASSERT_FALSE (AssumedMemberLists::trustedFor ({ "OV_Pelmar" }).contains ("Sibelius.Play"));
    StrictKitHost h ("OV_Pelmar");
    ASSERT_EQ (h.host.loadPluginText ("Q", "{ Run \"() { Sibelius.Play(); }\" }"), "");
    const auto run = h.host.callMethod ("Q", "Run", {});
    EXPECT_EQ (run.outcome, hostsim::RunResult::Outcome::failed);
    EXPECT_TRUE (run.message.contains ("Sibelius.Play is an assumed host member")) << run.message;
}
