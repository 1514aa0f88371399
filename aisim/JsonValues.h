#pragma once

#include <juce_core/juce_core.h>

namespace aisim::json
{
/** The member names of an object in their order; empty for anything else. */
juce::StringArray memberNames (const juce::var& value);
/** The elements of an array as texts; empty for anything else. */
juce::StringArray texts (const juce::var& array);
} // namespace aisim::json
