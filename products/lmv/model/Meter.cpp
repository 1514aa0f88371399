/*
 * Converts a time signature to and from text and derives tick lengths from it in integer
 * arithmetic.
 */
#include "products/lmv/model/Meter.h"

#include "core/HostTicks.h"
#include "products/lmv/model/TextNumbers.h"
#include "products/lmv/state/SaturatingInt.h"

namespace lmv
{
juce::String Meter::toString() const
{
    return juce::String (numerator) + "/" + juce::String (denominator);
}

std::optional<Meter> Meter::fromString (const juce::String& text)
{
    const auto pieces = textnum::splitAll (text, '/');
    if (pieces.size() != 2)
        return std::nullopt;
    return Meter { textnum::atoiLike (pieces[0]), textnum::atoiLike (pieces[1]) };
}

int Meter::getTicksPerBeat() const
{
    // Integer division drops the remainder: a denominator of 3 gives 341.
    return denominator > 0 ? utils::ticksPerWhole / denominator : 0;
}

int Meter::getTicksPerBar() const
{
    // The product is formed in 64 bits before clamping; 6/8 gives 128 * 6 = 768.
    return numerator > 0 ? clampToInt ((juce::int64) getTicksPerBeat() * numerator) : 0;
}
} // namespace lmv
