/*
 * Keeps a tempo range valid by passing both constructed and parsed values through set().
 */
#include "products/lmv/state/BpmRange.h"

#include <limits>

namespace lmv
{
BpmRange::BpmRange (int newLow, int newHigh)
{
    set (newLow, newHigh);
}

void BpmRange::set (int newLow, int newHigh)
{
    // Capping low first keeps low + minSpan from overflowing; set (190, 200) then gives 190 to
    // 210.
    low = juce::jlimit (0, std::numeric_limits<int>::max() - minSpan, newLow);
    high = juce::jmax (newHigh, low + minSpan);
}

BpmRange BpmRange::fromString (const juce::String& text)
{
    BpmRange range;
    const auto parts = juce::StringArray::fromTokens (text, ",", "");
    if (parts.size() == 2)
        range.set (parts[0].getIntValue(), parts[1].getIntValue());
    return range;
}

juce::String BpmRange::toString() const
{
    return juce::String (low) + "," + juce::String (high);
}
} // namespace lmv
