/*
 * Converts a list of offsets between comma-separated text, arrays and a layout property. Parsed
 * lists pass through the vector constructor, which cuts them at the limit, while append refuses an
 * offset beyond it.
 */
#include "products/hvr/Dys.h"

#include "products/hvr/HvrIds.h"

namespace hvr
{
Dys::Dys (std::vector<int> values) : offsets (std::move (values))
{
    if (offsets.size() > maxOffsets)
        offsets.resize (maxOffsets);
}

Dys Dys::fromText (const juce::String& text)
{
    std::vector<int> values;
    // Text of blanks alone would otherwise count as one piece and give a single offset of 0.
    if (text.trim().isEmpty())
        return {};
    for (const auto& piece : juce::StringArray::fromTokens (text, ",", {}))
    {
        const auto trimmed = piece.trim();
        // "-16" reads as -16, "4.5" as 0. A bad piece still takes its place, so the offsets after
        // it stay with their slots.
        const bool number = trimmed.isNotEmpty() && trimmed.trimCharactersAtStart ("+-").containsOnly ("0123456789");
        values.push_back (number ? trimmed.getIntValue() : 0);
    }
    return Dys (std::move (values));
}

Dys Dys::fromVar (const juce::var& value)
{
    if (value.isString())
        return fromText (value.toString());
    std::vector<int> values;
    if (const auto* list = value.getArray())
        for (const auto& v : *list)
            values.push_back ((int) v);
    return Dys (std::move (values));
}

Dys Dys::of (const juce::ValueTree& layout)
{
    return fromText (layout[ids::DYS].toString());
}

juce::String Dys::toText() const
{
    juce::StringArray pieces;
    for (const int o : offsets)
        pieces.add (juce::String (o));
    return pieces.joinIntoString (",");
}

juce::var Dys::toVar() const
{
    juce::Array<juce::var> list;
    for (const int o : offsets)
        list.add (o);
    return list;
}

void Dys::writeTo (juce::ValueTree& layout) const
{
    layout.setProperty (ids::DYS, toText(), nullptr);
}

bool Dys::append (int offset)
{
    if (offsets.size() >= maxOffsets)
        return false;
    offsets.push_back (offset);
    return true;
}

void Dys::erase (size_t i)
{
    // Later offsets move down by one, so the caller has to remove the same slot to keep the two
    // lists paired.
    if (i < offsets.size())
        offsets.erase (offsets.begin() + (std::ptrdiff_t) i);
}
} // namespace hvr
