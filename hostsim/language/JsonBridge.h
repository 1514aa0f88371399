#pragma once

#include "hostsim/language/Value.h"

#include <unordered_map>

namespace hostsim
{
/** Converts between JSON (juce::var) and the language's values: objects are Dictionaries,
    arrays SparseArrays, whole numbers stay whole. Host objects have no JSON form and become null. */
class JsonBridge
{
public:
    static Value toValue (const juce::var& json);
    static juce::var toJson (const Value& value);

private:
    /** Property names already made during one conversion, by the address of their text: the keys
        written in a plug-in share their literal's text, and making each name anew takes the
        framework's global lock. */
    using Names = std::unordered_map<const void*, juce::Identifier>;

    static juce::var toJson (const Value& value, int depth, Names& names);
};
} // namespace hostsim
