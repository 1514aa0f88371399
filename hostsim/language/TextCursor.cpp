#include "hostsim/language/TextCursor.h"

namespace hostsim
{
juce::juce_wchar TextCursor::at (const juce::String& text, int index)
{
    if (index < 0)
        return 0;
    const auto start = text.getCharPointer();
    // From the start when that is nearer than the last place.
    if (place.getAddress() == nullptr || held.getCharPointer().getAddress() != start.getAddress() || index < placeIndex - index)
    {
        held = text;
        place = start;
        placeIndex = 0;
    }
    for (; placeIndex < index; ++placeIndex, ++place)
        if (place.isEmpty())
            return 0;
    for (; placeIndex > index; --placeIndex)
        --place;
    return *place;
}
} // namespace hostsim
