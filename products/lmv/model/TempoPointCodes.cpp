/*
 * Translates between the code texts stored in a tempo point's tree and their indexes in fixed
 * lists. Getters go through indexIn and setters through entryOf, and both fall back to entry 0.
 * The order of each list is part of its meaning, since callers test bare numbers such as 1 for a
 * mark.
 */
#include "products/lmv/model/TempoPointCodes.h"

#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
namespace
{
int indexIn (const juce::StringArray& codes, const juce::var& text)
{
    return juce::jmax (0, codes.indexOf (text.toString()));
}

// The range check keeps an empty text from being stored as a code: index 7 in the type list writes
// "N".
juce::String entryOf (const juce::StringArray& codes, int index)
{
    return codes[juce::isPositiveAndBelow (index, codes.size()) ? index : 0];
}
} // namespace

const juce::StringArray& tempoPointTypeCodes()
{
    static const juce::StringArray codes { "N", "M", "P" };
    return codes;
}

const juce::StringArray& tempoReachShapeCodes()
{
    static const juce::StringArray codes { "J", "R" };
    return codes;
}

const juce::StringArray& tempoMutedCodes()
{
    static const juce::StringArray codes { "P", "M" };
    return codes;
}

int getPointType (const juce::ValueTree& point) { return indexIn (tempoPointTypeCodes(), point[sid::type]); }
void setPointType (juce::ValueTree& point, int index) { point.setProperty (sid::type, entryOf (tempoPointTypeCodes(), index), nullptr); }
int getReachShape (const juce::ValueTree& point) { return indexIn (tempoReachShapeCodes(), point[sid::reachShape]); }
void setReachShape (juce::ValueTree& point, int index) { point.setProperty (sid::reachShape, entryOf (tempoReachShapeCodes(), index), nullptr); }
void setMuted (juce::ValueTree& point, int index) { point.setProperty (sid::muted, entryOf (tempoMutedCodes(), index), nullptr); }
} // namespace lmv
