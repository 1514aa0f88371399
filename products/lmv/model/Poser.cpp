/*
 * Converts positions to and from text and orders them, marking a null position by a separate flag
 * rather than by its numbers.
 */
#include "products/lmv/model/Poser.h"

#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/model/TextNumbers.h"

namespace lmv
{
Poser Poser::null()
{
    Poser p (-1, -1);
    p.setNull();
    return p;
}

juce::String Poser::toString() const
{
    return nullFlag ? juce::String() : juce::String (barId) + "," + juce::String (pos);
}

Poser Poser::fromString (const juce::String& text)
{
    const auto pieces = textnum::splitAll (text, ',');
    if (pieces.size() != 2)
        return null();
    return { textnum::atoiLike (pieces[0]), textnum::atoiLike (pieces[1]) };
}

Poser Poser::fromTree (const juce::ValueTree& node)
{
    return { (int) node.getProperty (sid::barId, 0), (int) node.getProperty (sid::pos, 0) };
}

std::partial_ordering Poser::operator<=> (const Poser& other) const
{
    // Unordered makes <, <=, > and >= false, so a negated test such as !(p <= at) is true for a
    // null side. Equality still compares the fields.
    if (nullFlag || other.nullFlag)
        return std::partial_ordering::unordered;
    if (barId != other.barId)
        return barId <=> other.barId;
    return pos <=> other.pos;
}
} // namespace lmv
