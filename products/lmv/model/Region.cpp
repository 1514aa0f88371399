/*
 * Joins two positions with "|" and parses each side on its own.
 */
#include "products/lmv/model/Region.h"

#include "products/lmv/model/TextNumbers.h"

namespace lmv
{
juce::String Region::toString() const
{
    return from.toString() + "|" + to.toString();
}

Region Region::fromString (const juce::String& text)
{
    const auto pieces = textnum::splitAll (text, '|');
    // Without a "|", to becomes null, as empty text does.
    return { Poser::fromString (pieces[0]), Poser::fromString (pieces.size() > 1 ? pieces[1] : juce::String()) };
}
} // namespace lmv
