/*
 * Opens a quartet score in a simulated host, sends requests to the plug-in there and turns the
 * resulting score into short texts. The constructor opens the score through openQuartet, and a
 * test can call that again for another selection. request records a failure of the host call or of
 * the routine without stopping the test. notesOf takes a fresh dump on every call, so it shows
 * what earlier requests changed.
 */
#include "DravikHost.h"

#include "JsonShape.h"

#include "hostsim/score/ScoreFile.h"

namespace ov::test
{
DravikHost::DravikHost() : ProductHost ("DVK")
{
    openQuartet (juce::JSON::parse (R"({"staves": [2, 4], "system": false, "firstBar": 5, "lastBar": 7, "startPos": 0, "endPos": -1})"));
}

juce::var DravikHost::request (const juce::String& method, const juce::var& arg)
{
    const auto r = host.callMethod ("KLE", "callMethod", juce::Array<juce::var> { 1, "OV_Dravik", method, arg });
    EXPECT_TRUE (r.ok()) << method << ": " << r.message;
    EXPECT_FALSE (r.value.hasProperty ("error")) << method << ": " << r.value["error"].toString();
    return r.value["methodRes"];
}

void DravikHost::openQuartet (const juce::var& selection)
{
    auto json = juce::JSON::parse (juce::File (OV_SOURCE_DIR).getChildFile ("tests/dvk/scores/quartet.json").loadFileAsString());
    // Without an object the file's own selection is removed too, so a void argument really means
    // none.
    if (selection.isObject())
        json.getDynamicObject()->setProperty ("selection", selection);
    else
        json.getDynamicObject()->removeProperty ("selection");
    hostsim::SimScore score;
    juce::String error;
    ASSERT_TRUE (hostsim::ScoreFile::read (json, score, error)) << error;
    host.openScore (score);
}

juce::StringArray DravikHost::notesOf (int staff) const
{
    juce::StringArray found;
    const auto objects = ov::test::elementAt (host.dumpScore()["staves"], staff - 1)["objects"];
    if (! objects.isArray())
        return found;
    for (const auto& o : ov::test::elementsOf (objects))
    {
        if (o["type"].toString() != "NoteRest" || o["notes"].size() == 0)
            continue;
        juce::StringArray pitches;
        for (const auto& n : ov::test::elementsOf (o["notes"]))
            pitches.add (n["pitch"].toString() + ((bool) n["tied"] ? "~" : ""));
        // A tied two-note chord reads like "5@0+256:60~,64~ v1"; an object without a voice counts
        // as voice 1.
        found.add (o["bar"].toString() + "@" + o["position"].toString() + "+" + o["duration"].toString() + ":"
                   + pitches.joinIntoString (",") + " v" + juce::String ((int) o.getProperty ("voice", 1)));
    }
    return found;
}
} // namespace ov::test
