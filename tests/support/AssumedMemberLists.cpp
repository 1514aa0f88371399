/*
 * Turns the text lists kept beside each product's tests into the trust settings of a strict
 * simulated host. A fixed table links plug-in name, product code and test folder; the folder leads
 * to a list file, whose cleaned lines become trusted names. These are either tied to a plug-in or,
 * for the host that serves all kit plug-ins, left bare. Files are read again on each request.
 */
#include "AssumedMemberLists.h"

namespace ov::test
{
const std::vector<AssumedMemberLists::KitPlugin>& AssumedMemberLists::kitPlugins()
{
    static const std::vector<KitPlugin> plugins {
        { "KLE", "", "companion" },           { "OV_Brindle", "BRD", "brd" },  { "OV_Corvane", "CVN", "cvn" },
        { "OV_Dravik", "DVK", "dvk" },        { "OV_Fennic", "FNC", "fnc" },   { "OV_Halvric", "HVR", "hvr" },
        { "OV_IlseVarrowTool", "IVT", "ivt" }, { "OV_Kyrrin", "KYR", "kyr" }, { "OV_Lumivar", "LMV", "lmvplugin" },
        { "OV_Nuvik", "NVK", "nvkplugin" },   { "OV_Ostrel", "OTR", "otr" },   { "OV_Pelmar", "PLM", "plm" },
        { "OV_Tamsel", "TML", "tml" },        { "OV_Varnet", "VRN", "vrnt" },
    };
    return plugins;
}

juce::String AssumedMemberLists::pluginOf (const juce::String& productCode)
{
    // The companion's code is empty, so without the check an empty argument would return "KLE".
    for (const auto& p : kitPlugins())
        if (p.productCode.isNotEmpty() && p.productCode == productCode)
            return p.plugin;
    return {};
}

juce::File AssumedMemberLists::listFile (const juce::String& plugin)
{
    for (const auto& p : kitPlugins())
        if (p.plugin == plugin)
            return juce::File (OV_SOURCE_DIR).getChildFile ("tests").getChildFile (p.testArea).getChildFile ("assumed-host-members.txt");
    // An unknown plug-in gives an empty File, which listedFor then asserts on.
    return {};
}

juce::StringArray AssumedMemberLists::listedFor (const juce::String& plugin)
{
    juce::StringArray members;
    const auto file = listFile (plugin);
    jassert (file.existsAsFile()); // every kit plug-in has its list, if only of comments
    for (auto line : juce::StringArray::fromLines (file.loadFileAsString()))
    {
        // Cuts a comment after a name as well as a whole comment line, which ends up empty and is
        // skipped.
        line = line.upToFirstOccurrenceOf ("#", false, false).trim();
        if (line.isNotEmpty())
            members.add (line);
    }
    return members;
}

juce::StringArray AssumedMemberLists::trustedFor (const juce::StringArray& plugins)
{
    juce::StringArray trusted;
    juce::StringArray withCompanion { "KLE" };
    withCompanion.addArray (plugins);
    // A caller may name "KLE" itself; its list is still read once.
    withCompanion.removeDuplicates (false);
    // "Selection.TopStaff" in OV_Brindle's list gives "OV_Brindle/Selection.TopStaff" and
    // "Snippet/Selection.TopStaff".
    for (const auto& plugin : withCompanion)
        for (const auto& member : listedFor (plugin))
            trusted.addArray ({ plugin + "/" + member, juce::String (testScript) + "/" + member });
    return trusted;
}

hostsim::HostConfig AssumedMemberLists::strictConfigFor (const juce::StringArray& plugins)
{
    return hostsim::HostConfig::strictTrusting (trustedFor (plugins));
}

hostsim::HostConfig AssumedMemberLists::strictConfigForEveryKitPlugin()
{
    juce::StringArray everyList;
    for (const auto& p : kitPlugins())
        everyList.addArray (listedFor (p.plugin));
    // Names here have no plug-in in front, so lists that share a member would repeat it.
    everyList.removeDuplicates (false);
    return hostsim::HostConfig::strictTrusting (everyList);
}
} // namespace ov::test
