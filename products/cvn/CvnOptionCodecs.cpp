/*
 * Converts options between their index and their stored text by position in a fixed list, so the
 * order of each list is part of the format.
 */
#include "products/cvn/CvnOptionCodecs.h"

namespace cvn
{
namespace
{
const juce::StringArray& cvnBeamTexts()
{
    static const juce::StringArray texts { "Beams2", "Beams3", "Beams4", "Beams5" };
    return texts;
}

const juce::StringArray& cvnLineTypeTexts()
{
    static const juce::StringArray texts { "Straight", "Wavy", "Gliss" };
    return texts;
}
} // namespace

int beamsFromString (const juce::String& text)
{
    // An unknown text gives -1 from indexOf and so index 2, which is "Beams4".
    const auto index = cvnBeamTexts().indexOf (text);
    return index < 0 ? 2 : index;
}

juce::String beamsToString (int beams)
{
    return juce::isPositiveAndBelow (beams, cvnBeamTexts().size()) ? cvnBeamTexts()[beams] : juce::String();
}

int lineTypeFromString (const juce::String& text)
{
    // indexOf gives -1 for an unknown text, which jmax raises to 0.
    return juce::jmax (0, cvnLineTypeTexts().indexOf (text));
}

juce::String lineTypeToString (int lineType)
{
    // The index is checked first, so -1 or 3 becomes 0 and gives "Straight".
    return cvnLineTypeTexts()[juce::isPositiveAndBelow (lineType, cvnLineTypeTexts().size()) ? lineType : 0];
}
} // namespace cvn
