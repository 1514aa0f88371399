#pragma once

#include "hostsim/language/Value.h"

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
    static juce::var toJson (const Value& value, int depth);
};
} // namespace hostsim
