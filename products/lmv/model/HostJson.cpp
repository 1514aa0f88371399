/*
 * Reads parsed host JSON without ever failing on a wrong type. The to… functions convert one
 * value, and the get… functions look up a key and pass what they find to the matching converter,
 * so a missing key and a badly typed one end in the same default. The remaining functions build on
 * the two type tests: they visit the objects of a list, find a refusal in a reply, and unwrap an
 * object that may arrive as text.
 */
#include "products/lmv/model/HostJson.h"

#include "core/OutsideJson.h"
#include "products/lmv/state/SaturatingInt.h"

#include <cmath>
#include <limits>

namespace lmv::hostjson
{
bool isObject (const juce::var& value)
{
    return value.getDynamicObject() != nullptr;
}

bool isAbsent (const juce::var& value)
{
    return value.isVoid() || value.isUndefined();
}

int toInt (const juce::var& value)
{
    if (value.isInt() || value.isBool())
        return (int) value;
    if (value.isInt64())
        return clampToInt (static_cast<juce::int64> (value));
    if (value.isDouble())
    {
        const double d = value;
        // NaN must be caught before the limit: it compares false with both bounds, would pass
        // through jlimit unchanged, and converting it to int is undefined.
        if (std::isnan (d))
            return 0;
        // Limiting comes before the cast, which then drops the fraction: 2.9 gives 2 and 3e9 gives
        // 2147483647.
        return (int) juce::jlimit ((double) std::numeric_limits<int>::min(), (double) std::numeric_limits<int>::max(), d);
    }
    return 0;
}

double toDouble (const juce::var& value)
{
    if (value.isInt() || value.isInt64() || value.isDouble() || value.isBool())
        return (double) value;
    return 0.0;
}

juce::String toText (const juce::var& value)
{
    return value.isString() ? value.toString() : juce::String();
}

bool toBool (const juce::var& value)
{
    if (value.isBool())
        return (bool) value;
    if (value.isInt() || value.isInt64() || value.isDouble())
        return (double) value != 0.0;
    return false;
}

// A value that is not an object has no properties, so it yields the default here instead of
// failing; a result of 0 cannot be told from a real 0.
int getInt (const juce::var& object, const juce::Identifier& key) { return toInt (object.getProperty (key, {})); }
double getDouble (const juce::var& object, const juce::Identifier& key) { return toDouble (object.getProperty (key, {})); }
juce::String getText (const juce::var& object, const juce::Identifier& key) { return toText (object.getProperty (key, {})); }
bool getBool (const juce::var& object, const juce::Identifier& key) { return toBool (object.getProperty (key, {})); }

void forEachObject (const juce::var& list, const std::function<void (const juce::var&)>& visit)
{
    if (const auto* elements = list.getArray())
        for (const auto& element : *elements)
            if (isObject (element))
                visit (element);
}

juce::String unescapeHostText (const juce::String& text)
{
    // Only the pair of backslash and single quote is changed; backslashes before other characters
    // stay.
    return text.replace ("\\'", "'");
}

std::optional<juce::String> hostReplyError (const juce::var& reply)
{
    static const juce::Identifier errorKey { "error" };
    // An "error" that is null counts as no error, while an empty text still counts as a refusal.
    if (! isObject (reply) || isAbsent (reply[errorKey]))
        return std::nullopt;
    return reply[errorKey].toString();
}

juce::var objectFromTextOrObject (const juce::var& value)
{
    if (value.isString())
    {
        const auto text = value.toString().trim();
        if (text.isEmpty())
            return {};
        const auto parsed = utils::parseOutsideJson (text);
        return isObject (parsed) ? parsed : juce::var();
    }
    return isObject (value) ? value : juce::var();
}
} // namespace lmv::hostjson
