#pragma once

#include <juce_core/juce_core.h>

namespace nvk
{
/** Writes a value as compact one-line JSON: object members in their stored order, no spaces,
    control characters escaped as the JSON grammar allows, numbers with at most 15 decimals and
    non-finite numbers, methods and binary data as null. */
juce::String toJsonLine (const juce::var& value);
} // namespace nvk
