/*
 * Styles two buttons as one control but does not link them: the caller must set both on-states.
 */
#include "products/tml/TmlOptionButtons.h"

namespace tml
{
void makeOptionPair (GadgetButton& left, GadgetButton& right, const juce::String& leftText, const juce::String& rightText,
                     juce::Colour leftOn, juce::Colour rightOn)
{
    left.text = leftText;
    right.text = rightText;
    left.onColour = leftOn;
    right.onColour = rightOn;
    left.latching = right.latching = 1;
    // The flags are the opposite of the right button's, so the corners that meet stay square.
    left.setCornersRounded (true, false, false, true);
    right.setCornersRounded (false, true, true, false);
}
} // namespace tml
