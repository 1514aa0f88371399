#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** Code lists of tempo points (index = code) and the accessors that read and write them. */
namespace lmv
{
/** "N" node, "M" mark, "P" probe. */
const juce::StringArray& tempoPointTypeCodes();
/** "J" jump, "R" ramp. */
const juce::StringArray& tempoReachShapeCodes();
/** "P" plays, "M" muted. */
const juce::StringArray& tempoMutedCodes();

/** Index of the point's "type"; 0 when absent or unknown. */
int getPointType (const juce::ValueTree& point);
void setPointType (juce::ValueTree& point, int index);
int getReachShape (const juce::ValueTree& point);
void setReachShape (juce::ValueTree& point, int index);
void setMuted (juce::ValueTree& point, int index);
} // namespace lmv
