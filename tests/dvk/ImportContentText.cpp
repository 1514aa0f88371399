/*
 * Turns import content into text for comparison: one line per staff with its notes as
 * start/pitch/duration/velocity/bar/position/voice, then the total.
 */
#include "ImportContentText.h"

namespace ov::test
{
juce::String importContentText (const juce::var& content)
{
    juce::StringArray lines;
    // Without a staff list only the total line is written, and a staff without a note list keeps
    // its index with nothing after it.
    if (const auto* staves = content["staffList"].getArray())
    {
        for (const auto& staff : *staves)
        {
            juce::StringArray notes;
            if (const auto* list = staff["noteList"].getArray())
                for (const auto& n : *list)
                    notes.add (n["relativeTicks"].toString() + "/" + n["pitch"].toString() + "/" + n["duration"].toString()
                               + "/" + n["velocity"].toString() + "/" + n["relativeBarIndex"].toString() + "/"
                               + n["positionInBar"].toString() + "/" + n["voice"].toString());
            lines.add (staff["relativeStaffIndex"].toString() + ": " + notes.joinIntoString (" "));
        }
    }
    lines.add ("total " + content["totalTicks"].toString());
    return lines.joinIntoString ("\n");
}
} // namespace ov::test
