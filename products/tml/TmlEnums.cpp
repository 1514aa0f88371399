/*
 * Turns the four choices into texts and back through two shared templates, which work on the
 * numeric values 0 and 1. Each enum must therefore keep exactly these two values.
 */
#include "products/tml/TmlEnums.h"

namespace tml
{
namespace
{
template <typename Enum>
Enum readPair (const juce::String& text, const char* zeroName)
{
    // The match is exact: "FiveHole" gives 0, while "SixHole", "fivehole" and an empty text all
    // give 1.
    return static_cast<Enum> (text == zeroName ? 0 : 1);
}

template <typename Enum>
juce::String writePair (Enum value, const char* zeroName, const char* oneName)
{
    return static_cast<int> (value) == 0 ? zeroName : oneName;
}
} // namespace

// The zero name here must equal the one in the matching writer, or a written value 0 would read
// back as 1.
FluteType fluteTypeFromString (const juce::String& text) { return readPair<FluteType> (text, "FiveHole"); }
Direction directionFromString (const juce::String& text) { return readPair<Direction> (text, "Concert"); }
Placement placementFromString (const juce::String& text) { return readPair<Placement> (text, "Above"); }
StaffSize staffSizeFromString (const juce::String& text) { return readPair<StaffSize> (text, "Normal"); }

juce::String fluteTypeToString (FluteType value) { return writePair (value, "FiveHole", "SixHole"); }
juce::String directionToString (Direction value) { return writePair (value, "Concert", "NakaiTab"); }
juce::String placementToString (Placement value) { return writePair (value, "Above", "Below"); }
juce::String staffSizeToString (StaffSize value) { return writePair (value, "Normal", "Small"); }
} // namespace tml
