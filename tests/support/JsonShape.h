#pragma once

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

namespace ov::test
{
/** The elements of a JSON array. A value that is no array (a reply that came too late, an error
    object) adds a failure showing what came instead and gives no elements, so one unexpected reply
    fails its test and never crashes the test binary. */
inline juce::Array<juce::var> elementsOf (const juce::var& value)
{
    if (const auto* array = value.getArray())
        return *array;
    ADD_FAILURE() << "expected a JSON array, got: " << juce::JSON::toString (value, true);
    return {};
}

/** Element index of a JSON array. A value that is no array or too short adds a failure showing what
    came instead and gives void, where indexing the value itself would end the test binary. */
inline juce::var elementAt (const juce::var& value, int index)
{
    if (const auto* array = value.getArray(); array != nullptr && juce::isPositiveAndBelow (index, array->size()))
        return array->getReference (index);
    ADD_FAILURE() << "expected a JSON array with an element " << index << ", got: " << juce::JSON::toString (value, true);
    return {};
}
} // namespace ov::test
