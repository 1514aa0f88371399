/*
 * Converts between hole strings and a sparse map of holes, in which a hole without an entry reads
 * as open.
 */
#include "products/tml/Fingering.h"

namespace tml
{
Fingering Fingering::fromString (const juce::String& text)
{
    Fingering f;
    // A space would count as an open hole and shift the rest, so FingeringPresets::parseLine()
    // strips spaces first.
    for (int i = 0; i < text.length(); ++i)
        f.setHole (i, text[i] == '1' ? TmlHolePosition::Covered : text[i] == 'H' ? TmlHolePosition::HalfCovered : TmlHolePosition::Open);
    return f;
}

juce::String Fingering::toString() const
{
    juce::String text;
    // The length is fixed whatever was stored: "11H" comes back as "11H000".
    for (int i = 0; i < holeCount; ++i)
    {
        const auto hole = getHole (i);
        text << (hole == TmlHolePosition::Covered ? "1" : hole == TmlHolePosition::HalfCovered ? "H" : "0");
    }
    return text;
}

TmlHolePosition Fingering::getHole (int index) const
{
    const auto found = holes.find (index);
    return found != holes.end() ? found->second : TmlHolePosition::Open;
}

void Fingering::setHole (int index, TmlHolePosition position)
{
    holes[index] = position;
}
} // namespace tml
