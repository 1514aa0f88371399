// Each kit plug-in's list of the assumed host members it relies on: printed, checked against the
// member table and the plug-in's text, and the only assumptions a strict host running it allows.
#include "AssumedMemberLists.h"
#include "PluginCallSites.h"

#include "hostsim/members/HostMemberTable.h"
#include "hostsim/session/HostSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

namespace
{
using ov::test::AssumedMemberLists;

juce::File pluginFile (const juce::String& plugin)
{
    return juce::File (OV_SOURCE_DIR).getChildFile ("hostplugins").getChildFile (plugin + ".plg");
}

/** Names the language's own arrays, dictionaries and plug-in objects answer as well: a call site of
    one may reach them rather than a host row. */
const juce::StringArray languageMembers { "NumChildren", "Length", "Push", "Pop", "Join", "Slice", "Concat", "Reverse",
                                          "ValidIndices", "ConvertToSparseArray", "PropertyExists", "GetPropertyNames",
                                          "MethodExists", "SetMethod", "DataExists", "Name", "File" };

/** The assumed rows a call site of this name may reach, when every row it may reach is assumed;
    empty when an attested row or a container of the language answers the name too: which one a
    call reaches is known only when it runs (the plug-in's strict tests). */
juce::StringArray onlyAssumedRowsNamed (const hostsim::HostMember& row)
{
    juce::StringArray reached;
    if (! row.owner.isEmpty() && languageMembers.contains (row.name))
        return {};
    for (const auto& other : hostsim::HostMemberTable::standard().rows())
    {
        if (other.isReading() || other.name != row.name || other.owner.isEmpty() != row.owner.isEmpty())
            continue;
        if (other.evidence != hostsim::Evidence::assumed)
            return {};
        reached.add (other.qualifiedName());
    }
    return reached;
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

TEST (KitPluginTrust, EveryListNamesAssumedMembersItsPluginCallsAndIsPrinted)
{
    const auto assumed = hostsim::HostMemberTable::standard().assumedNames();
    juce::StringArray everyTrusted;
    for (const auto& kitPlugin : AssumedMemberLists::kitPlugins())
    {
        const auto& plugin = kitPlugin.plugin;
        const auto listed = AssumedMemberLists::listedFor (plugin);
        const ov::test::PluginCallSites sites (pluginFile (plugin));
        ASSERT_EQ (sites.error(), juce::String()) << plugin;
        std::cout << plugin << " relies on " << listed.size() << " assumed host member(s) in its own text ("
                  << AssumedMemberLists::listFile (plugin).getRelativePathFrom (juce::File (OV_SOURCE_DIR)) << "):\n";
        for (const auto& member : listed)
        {
            std::cout << "  " << member << "\n";
            EXPECT_TRUE (assumed.contains (member)) << plugin << ": " << member << " is no assumed row of the member table";
            EXPECT_TRUE (sites.reaches (member)) << plugin << " no longer calls " << member;
            everyTrusted.addIfNotAlreadyThere (member);
        }
    }
    std::cout << "The kit trusts " << everyTrusted.size() << " of the " << assumed.size() << " assumed rows.\n";
}

// A plug-in's strict tests catch a missing entry only on the routes they run; this reads every call
// site of its text, the routes no test runs included.
TEST (KitPluginTrust, EveryAssumedMemberAPluginCallsIsOnItsOwnList)
{
    for (const auto& kitPlugin : AssumedMemberLists::kitPlugins())
    {
        const auto& plugin = kitPlugin.plugin;
        const auto listed = AssumedMemberLists::listedFor (plugin);
        const ov::test::PluginCallSites sites (pluginFile (plugin));
        ASSERT_EQ (sites.error(), juce::String()) << plugin;
        juce::StringArray checked;
        for (const auto& row : hostsim::HostMemberTable::standard().rows())
        {
            if (row.evidence != hostsim::Evidence::assumed || ! sites.reaches (row.qualifiedName()))
                continue;
            // A site that shows what it is read on reaches that row, whatever else answers the name.
            if (sites.reachesForCertain (row.qualifiedName()))
            {
                EXPECT_TRUE (listed.contains (row.qualifiedName()))
                    << plugin << " reaches " << row.qualifiedName() << " where its text shows the owner, but "
                    << AssumedMemberLists::listFile (plugin).getFileName() << " of " << kitPlugin.testArea << " lacks it";
                continue;
            }
            if (row.isReading() || checked.contains (row.name))
                continue;
            checked.add (row.name);
            const auto reached = onlyAssumedRowsNamed (row);
            const bool onList = std::any_of (reached.begin(), reached.end(), [&] (const auto& r) { return listed.contains (r); });
            EXPECT_TRUE (reached.isEmpty() || onList) << plugin << " calls " << row.name << " but "
                                                      << AssumedMemberLists::listFile (plugin).getFileName() << " of "
                                                      << kitPlugin.testArea << " names none of: " << reached.joinIntoString (", ");
        }
    }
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
    // Neither the page-layout plug-in's list nor the companion's holds a transport member.
    ASSERT_FALSE (AssumedMemberLists::listedFor ("OV_Pelmar").contains ("Sibelius.Play"));
    ASSERT_FALSE (AssumedMemberLists::listedFor ("KLE").contains ("Sibelius.Play"));
    StrictKitHost h ("OV_Pelmar");
    ASSERT_EQ (h.host.loadPluginText ("Q", "{ Run \"() { Sibelius.Play(); }\" }"), "");
    const auto run = h.host.callMethod ("Q", "Run", {});
    EXPECT_EQ (run.outcome, hostsim::RunResult::Outcome::failed);
    EXPECT_TRUE (run.message.contains ("Sibelius.Play is an assumed host member")) << run.message;
}
