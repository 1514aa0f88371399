/*
 * Builds the score JSON that the plug-in tests open and passes commands to the host plug-in by two
 * routes. call() and execute() invoke a plug-in method straight away and return its value, while
 * request() sends an action through the product and pumps events until a reply or a refusal turns
 * up. On both routes a failure is recorded as a test failure and the test runs on with whatever
 * value there is.
 */
#include "NvkPluginHost.h"

#include "hostlink/WebSocketAction.h"

namespace nvk::test
{
juce::var json (const juce::String& text)
{
    // Each single quote is swapped, so a text holding an apostrophe cannot be written this way.
    // Text that does not parse gives a void var, not an error.
    return juce::JSON::parse (text.replaceCharacter ('\'', '"'));
}

NvkPluginHost::NvkPluginHost() : ProductHost ("NVK") {}

juce::var fixtureScore (const juce::String& fileName)
{
    return juce::JSON::parse (juce::File (OV_SOURCE_DIR).getChildFile ("tests/nvkplugin/data").getChildFile (fileName));
}

juce::var plainScore (int barCount, const juce::StringArray& staffNames)
{
    // Lengths are in ticks, 256 to the quarter note, so 1024 is one 4/4 bar.
    juce::Array<juce::var> bars, staves;
    for (int i = 0; i < barCount; ++i)
        bars.add (1024);
    for (int i = 0; i < staffNames.size(); ++i)
        staves.add (json ("{'fullName': '" + staffNames[i] + "', 'shortName': '" + staffNames[i].substring (0, 3)
                          + ".', 'instrument': " + juce::String (i + 1) + ", 'objects': []}"));
    auto score = json ("{'format': 'hostsim-score', 'version': 1, 'fileName': '/scores/Plain.sib', 'title': 'Plain'}");
    score.getDynamicObject()->setProperty ("bars", bars);
    score.getDynamicObject()->setProperty ("staves", staves);
    return score;
}

void NvkPluginHost::openScore (const juce::var& score)
{
    openScoreJson (juce::JSON::toString (score));
}

juce::var NvkPluginHost::call (const juce::String& method, const juce::var& argument)
{
    const auto r = host.callMethod ("OV_Nuvik", method, juce::Array<juce::var> { argument });
    EXPECT_TRUE (r.ok()) << method << ": " << r.message;
    return r.value;
}

juce::var NvkPluginHost::execute (const juce::var& commands)
{
    auto argument = json ("{}");
    argument.getDynamicObject()->setProperty ("commands", commands);
    return call ("executeCommands", argument);
}

juce::var NvkPluginHost::request (WebSocketAction& action, const juce::var& argument)
{
    // Shared with the callback, so a reply that comes after the wait has given up still writes to
    // live memory.
    auto reply = std::make_shared<juce::var>();
    auto arrived = std::make_shared<bool> (false);
    action.setArgs (argument);
    action.setCallback ([reply, arrived] (juce::var value)
    {
        *reply = value;
        *arrived = true;
    });
    // Earlier failures stay in the list, so only growth beyond this count belongs to this request.
    const auto failedBefore = host.failedCalls().size();
    product->sendAction (action, false);
    // The kit hears of a call the stand-in refused (a strict-mode refusal, a script error) only as
    // a reply that never comes; the wait ends at the refusal instead, and tells its text.
    const auto refused = [&] { return host.failedCalls().size() > failedBefore; };
    EXPECT_TRUE (ov::test::runUntil ([&] { return *arrived || refused(); })) << action.getMethodName() << " got no reply";
    if (const auto failed = host.failedCalls(); failed.size() > failedBefore)
        ADD_FAILURE() << action.getMethodName() << " failed in the stand-in: "
                      << failed.joinIntoString ("\n", failedBefore);
    return *reply;
}
} // namespace nvk::test
