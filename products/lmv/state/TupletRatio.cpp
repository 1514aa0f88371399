/*
 * Parses, prints and names tuplet ratios, with one constant table behind both the names and the
 * menu list.
 */
#include "products/lmv/state/TupletRatio.h"

namespace lmv
{
TupletRatio TupletRatio::fromString (const juce::String& text)
{
    const int colon = text.indexOfChar (':');
    if (colon < 0)
        return {};

    // For "3:2" the colon is at index 1, so the parts are "3" and "2". Text without a number reads
    // as 0 and falls to the 1:1 result below.
    const TupletRatio parsed { text.substring (0, colon).getIntValue(), text.substring (colon + 1).getIntValue() };
    if (parsed.n <= 0 || parsed.m <= 0)
        return {};
    return parsed;
}

juce::String TupletRatio::toString() const
{
    return juce::String (n) + ":" + juce::String (m);
}

namespace
{
struct NamedTuplet
{
    TupletRatio ratio;
    const char* name;
};

constexpr NamedTuplet namedTuplets[] = {
    { { 1, 1 }, "None" },      { { 3, 2 }, "Triplet" },   { { 5, 4 }, "Quintuplet" },
    { { 6, 4 }, "Sextuplet" }, { { 7, 4 }, "Septuplet" }, { { 9, 8 }, "Nonuplet" },
};
} // namespace

const std::array<TupletRatio, 6>& TupletRatio::namedRatios()
{
    static const auto ratios = []
    {
        std::array<TupletRatio, 6> list;
        // The array's length drives the loop, so the table needs at least that many rows, and a
        // new row is listed only once the array type grows too.
        for (std::size_t i = 0; i < list.size(); ++i)
            list[i] = namedTuplets[i].ratio;
        return list;
    }();
    return ratios;
}

juce::String TupletRatio::getName() const
{
    // Both numbers must match, with no reducing: 6:4 is "Sextuplet", not "Triplet", and 2:2 comes
    // back as "2:2".
    for (const auto& entry : namedTuplets)
        if (entry.ratio == *this)
            return entry.name;
    return toString();
}
} // namespace lmv
