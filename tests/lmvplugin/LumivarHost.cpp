/*
 * Sets up a simulated host with freshly installed plug-ins and gives the tests short ways to open
 * a score, send requests and look at the result. A request goes through KLE's callMethod to
 * OV_Lumivar, and reply() unwraps its answer. Most edits need takeWorkingScore() first, after a
 * score with a selection has been opened. The reading helpers take a new dump of the host's score
 * on each call, so they show the state after the latest request.
 */
#include "JsonShape.h"
#include "LumivarHost.h"

#include "AssumedMemberLists.h"

#include "core/ProductMgr.h"
#include "products/AllProducts.h"

#include "hostsim/score/ScoreFile.h"

namespace ov::test
{
namespace
{
hostsim::HostConfig strictHost()
{
    auto config = AssumedMemberLists::strictConfigFor ({ "OV_Lumivar" });
    config.launchForReal = false;
    return config;
}
} // namespace

// The order matters: products are registered before the installer looks one up by name, and both
// plug-ins are installed before the host loads and initializes them.
LumivarHost::LumivarHost() : host (strictHost())
{
    zel_registerAllProducts();
    ProductMgr installer { nullptr };
    EXPECT_TRUE (installer.installCompanionPlugin());
    EXPECT_TRUE (installer.installHostPlugin ("LMV"));
    EXPECT_EQ (host.loadInstalledPlugins().joinIntoString ("\n"), juce::String());
    for (const auto& r : host.runInitialize())
        EXPECT_TRUE (r.ok()) << r.message;
}

hostsim::RunResult LumivarHost::request (const juce::String& method, const juce::var& arg)
{
    return host.callMethod ("KLE", "callMethod", juce::Array<juce::var> { 1, "OV_Lumivar", method, arg });
}

// Checks the run and the outer result for errors, but not an "error" inside methodRes, which tests
// of refused requests read themselves.
juce::var LumivarHost::reply (const juce::String& method, const juce::var& arg)
{
    const auto r = request (method, arg);
    EXPECT_TRUE (r.ok()) << method << ": " << r.message;
    EXPECT_FALSE (r.value.hasProperty ("error")) << method << ": " << r.value["error"].toString();
    return r.value["methodRes"];
}

juce::var LumivarHost::takeWorkingScore()
{
    const auto r = request ("retrieveScore", json (R"({"dataStr": ""})"));
    EXPECT_TRUE (r.ok()) << r.message;
    EXPECT_TRUE (r.value["methodRes"].isObject());
    return r.value["methodRes"];
}

void LumivarHost::openScoreJson (const juce::String& text)
{
    hostsim::SimScore score;
    juce::String error;
    // On a score that cannot be read this returns before opening it, and the calling test goes on
    // with what was open before.
    ASSERT_TRUE (hostsim::ScoreFile::read (juce::JSON::parse (text), score, error)) << error;
    host.openScore (score);
}

void LumivarHost::openScoreFixture (const juce::String& name)
{
    openScoreJson (fixture (name));
}

juce::String LumivarHost::fixture (const juce::String& name)
{
    return juce::File (OV_SOURCE_DIR).getChildFile ("tests/lmvplugin/scores").getChildFile (name).loadFileAsString();
}

juce::String LumivarHost::staves() const
{
    return juce::JSON::toString (host.dumpScore()["staves"], true);
}

// A staff without the field gives an empty string, so entry i still belongs to staff i + 1.
juce::StringArray LumivarHost::staffField (const juce::String& field) const
{
    juce::StringArray values;
    const auto dump = host.dumpScore();
    if (const auto* staves = dump["staves"].getArray())
        for (const auto& staff : *staves)
            values.add (staff[juce::Identifier (field)].toString());
    return values;
}

juce::Array<juce::var> LumivarHost::objectsOf (int staff, int bar, const juce::String& type) const
{
    const auto dump = host.dumpScore();
    // Staves count from 1 here but from 0 in the dump's array.
    const auto objects = staff == 0 ? dump["system"] : ov::test::elementAt (dump["staves"], staff - 1)["objects"];
    juce::Array<juce::var> found;
    if (const auto* list = objects.getArray())
        for (const auto& o : *list)
            if ((int) o["bar"] == bar && (type.isEmpty() || o["type"].toString() == type))
                found.add (o);
    return found;
}

juce::StringArray LumivarHost::textsOf (int staff, int bar) const
{
    juce::StringArray texts;
    for (const auto& o : objectsOf (staff, bar, {}))
        if (o.hasProperty ("text"))
            texts.add (o["position"].toString() + " " + o["text"].toString());
    return texts;
}

// Text that is not valid JSON gives a void value and no message.
juce::var json (const juce::String& text)
{
    return juce::JSON::parse (text);
}
} // namespace ov::test
