#pragma once

#include <juce_core/juce_core.h>

namespace hostsim
{
/** The simulated score's data. Loaded from and dumped to JSON:
    {"fileName": "...", "title": "...", "otherInformation": "...", "redraw": true, "bars": [1024, 768]}
    where "bars" are the lengths (in ticks, 256 per quarter) of the system staff's bars 1, 2, ... */
struct SimScore
{
    juce::String fileName;
    juce::String title;
    juce::String otherInformation;
    bool redraw = true;
    std::vector<int> barLengths;

    juce::var toJson() const;
    /** False (and an error) when the JSON is not an object or a field has the wrong kind. */
    static bool fromJson (const juce::var& json, SimScore& into, juce::String& error);

    bool operator== (const SimScore& o) const
    {
        return fileName == o.fileName && title == o.title && otherInformation == o.otherInformation && redraw == o.redraw
            && barLengths == o.barLengths;
    }
    bool operator!= (const SimScore& o) const { return ! (*this == o); }
};
} // namespace hostsim
