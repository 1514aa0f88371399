/*
 * Picks a conversion by the kind of the value and clamps wide numbers before casting, since
 * casting a double outside the int range is undefined.
 */
#include "products/music/VarToInt.h"

#include "products/music/LeadingInteger.h"

#include <limits>

namespace music
{
namespace
{
template <typename Number>
int saturatedInt (Number n)
{
    constexpr auto lowest = std::numeric_limits<int>::min();
    constexpr auto highest = std::numeric_limits<int>::max();
    // The negated test also catches NaN, for which every ordering comparison is false.
    if (! (n > (Number) lowest))
        return n != n ? 0 : lowest; // NaN reads as 0
    if (! (n < (Number) highest))
        return highest;
    return (int) n;
}
} // namespace

int varToInt (const juce::var& value)
{
    if (value.isInt())
        return (int) value;
    if (value.isInt64())
        return saturatedInt ((juce::int64) value);
    if (value.isDouble())
        return saturatedInt ((double) value);
    if (value.isString())
        return leadingInteger (value.toString());
    return 0;
}
} // namespace music
