/*
 * Turns a loosely typed reply value into an int by testing its type and clamping the wide number
 * types before the cast.
 */
#include "products/brd/ReplyInt.h"

#include "products/music/LeadingInteger.h"

#include <limits>

namespace brd
{
namespace
{
template <typename Number>
int saturatedReplyInt (Number n)
{
    constexpr auto lowest = std::numeric_limits<int>::min();
    constexpr auto highest = std::numeric_limits<int>::max();
    // The negated comparison also catches NaN, for which every ordering test is false; casting it
    // to int would be undefined.
    if (! (n > (Number) lowest))
        return n != n ? 0 : lowest;
    if (! (n < (Number) highest))
        return highest;
    // Strictly inside the range here, so -2.7 becomes -2.
    return (int) n;
}
} // namespace

int replyInt (const juce::var& value)
{
    if (value.isInt())
        return (int) value;
    if (value.isInt64())
        return saturatedReplyInt ((juce::int64) value);
    if (value.isDouble())
        return saturatedReplyInt ((double) value);
    if (value.isString())
        return music::leadingInteger (value.toString());
    if (value.isBool())
        return (bool) value ? 1 : 0;
    return 0;
}
} // namespace brd
