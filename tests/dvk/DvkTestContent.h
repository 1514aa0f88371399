/*
 * Builds the two kinds of content the panel stores, as parsed JSON: a fetched payload with bars,
 * staves and pots, and import content with a flat note list on one staff. Tests can fill either
 * chip from these without a host or a MIDI file.
 */
#pragma once

#include <juce_core/juce_core.h>

#include <tuple>

namespace ov::test
{
/** One staff with one note in a 4/4 bar: C4 for a quarter at the bar's start. */
inline juce::var onePayload (int pitch = 60, int duration = 256)
{
    return juce::JSON::parse (R"({"success": true, "barList": [{"barNumber": 1, "meter": "4/4", "length": 1024}],
        "staffList": [{"header": {"fullInstrumentName": "Violin", "shortInstrumentName": "Vln."},
        "staffBarList": [{"barNumber": 1, "commandList": [], "potList": [{"position": 0, "duration": )"
                              + juce::String (duration) + R"(, "voice": 1, "noteList": [{"pitch": )" + juce::String (pitch)
                              + R"(, "tied": false}]}]}]}]})");
}

/** Import content holding notes given as (pitch, start, duration). */
inline juce::var importContent (std::initializer_list<std::tuple<int, int, int>> notes)
{
    juce::StringArray objects;
    // Starts at 1, so content without notes still has a length above zero.
    int total = 1;
    for (const auto& [pitch, start, duration] : notes)
    {
        // Bar index and position are 0 for each note whatever its start; only relativeTicks places
        // it.
        objects.add ("{\"relativeTicks\": " + juce::String (start) + ", \"pitch\": " + juce::String (pitch) + ", \"duration\": "
                     + juce::String (duration) + ", \"velocity\": 90, \"relativeBarIndex\": 0, \"positionInBar\": 0, \"voice\": 1}");
        total = std::max (total, start + duration);
    }
    return juce::JSON::parse ("{\"staffList\": [{\"relativeStaffIndex\": 0, \"noteList\": [" + objects.joinIntoString (", ")
                              + "]}], \"totalTicks\": " + juce::String (total) + "}");
}

} // namespace ov::test
