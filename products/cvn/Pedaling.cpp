/*
 * Holds pedal positions by letter and converts them to and from a text with one character per
 * pedal. The shared pedal order decides which character belongs to which letter, so both
 * directions walk the same list.
 */
#include "products/cvn/Pedaling.h"

namespace cvn
{
const juce::StringArray& pedalOrder()
{
    static const juce::StringArray order { "D", "C", "B", "E", "F", "G", "A" };
    return order;
}

void Pedaling::setPedal (const juce::String& letter, CvnPedalPosition position)
{
    if (pedalOrder().contains (letter))
        positions[letter] = position;
}

CvnPedalPosition Pedaling::getPedal (const juce::String& letter) const
{
    const auto found = positions.find (letter);
    return found == positions.end() ? pedalNatural : found->second;
}

Pedaling Pedaling::fromString (const juce::String& text)
{
    Pedaling read;
    for (int i = 0; i < pedalOrder().size(); ++i)
    {
        // A text that ends early gives a zero character here, which the next check rejects.
        const auto c = i < text.length() ? text[i] : juce::juce_wchar (0);
        // One bad character discards what was read before it: "##x----" gives all naturals, not
        // two sharps. Characters after the seventh are not looked at.
        if (c != '#' && c != '-' && c != 'b')
            return {};
        read.setPedal (pedalOrder()[i], c == '#' ? pedalSharp : c == 'b' ? pedalFlat : pedalNatural);
    }
    return read;
}

juce::String Pedaling::toString() const
{
    juce::String text;
    for (const auto& letter : pedalOrder())
    {
        // Going through getPedal writes unset pedals as "-", so the text has seven characters even
        // for an empty map.
        const auto position = getPedal (letter);
        text << (position == pedalSharp ? "#" : position == pedalFlat ? "b" : "-");
    }
    return text;
}
} // namespace cvn
