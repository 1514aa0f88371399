/*
 * Fills the snap menu and converts between a note value's divisor and its item id, which is the
 * whole note's ticks over the divisor: 1024 / 8 gives "128".
 */
#include "products/lmv/editor/lanes/ComboResolution.h"

#include "core/HostTicks.h"

namespace lmv
{
namespace
{
constexpr int menuDivisors[] = { 1, 2, 4, 8, 16, 32 };
// A stored "SixtyFourth" selects an id that no item has.
constexpr int knownDivisors[] = { 1, 2, 4, 8, 16, 32, 64 };
constexpr int fallbackDivisor = 16;
} // namespace

ComboResolution::ComboResolution()
{
    addItem ("off", "Off");
    for (const int divisor : menuDivisors)
        addItem (idForDivisor (divisor), divisor == 1 ? juce::String ("1") : "1/" + juce::String (divisor));
    setReferenceId ("off");
    setBackgroundColour (juce::Colour (0xff666666));
}

// The ids are compared as text, so "off" matches no divisor and yields the fallback 16.
int ComboResolution::divisorForId (const juce::String& id)
{
    for (const int divisor : menuDivisors)
        if (id == juce::String (utils::ticksPerWhole / divisor))
            return divisor;
    return fallbackDivisor;
}

// 64 is known here and gives "16", while an unlisted divisor such as 3 gives the fallback's "64".
juce::String ComboResolution::idForDivisor (int divisor)
{
    for (const int known : knownDivisors)
        if (known == divisor)
            return juce::String (utils::ticksPerWhole / divisor);
    return juce::String (utils::ticksPerWhole / fallbackDivisor);
}
} // namespace lmv
