/*
 * Writes and reads the identity as three comma-separated integers, so equal ids give equal text.
 */
#include "products/lmv/model/PhantomId.h"

#include "products/lmv/model/TextNumbers.h"

namespace lmv
{
juce::String PhantomId::toString() const
{
    return juce::String (barId) + "," + juce::String (pos) + "," + juce::String (dur);
}

PhantomId PhantomId::fromString (const juce::String& text)
{
    const auto pieces = textnum::splitAll (text, ',');
    // The bounds check lets "5,128" read with dur 0.
    const auto piece = [&pieces] (int i) { return i < pieces.size() ? textnum::atoiLike (pieces[i]) : 0; };
    return { piece (0), piece (1), piece (2) };
}
} // namespace lmv
