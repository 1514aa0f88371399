#pragma once

#include "hostsim/language/Value.h"

#include <cmath>
#include <unordered_map>

namespace hostsim
{
/** Converts between JSON (juce::var) and the language's values: objects are Dictionaries,
    arrays SparseArrays, whole numbers stay whole. Host objects have no JSON form and become null. */
class JsonBridge
{
public:
    /** Throws ScriptError for a container past ValueBounds::maxElements. */
    static Value toValue (const juce::var& json);
    static juce::var toJson (const Value& value);

    /** Numbers JSON carries as whole numbers; the rest are written as doubles. */
    static bool isWhole (double n) { return n == std::floor (n) && std::abs (n) < 9.0e15; }
    /** Throws ScriptError for a value nested deeper than JSON is written. */
    static void checkDepth (int depth);

private:
    /** Property names already made during one conversion, by the address of their text: the keys
        written in a plug-in share their literal's text, and making each name anew takes the
        framework's global lock. */
    using Names = std::unordered_map<const void*, juce::Identifier>;

    static juce::var toJson (const Value& value, int depth, Names& names);
};
} // namespace hostsim
