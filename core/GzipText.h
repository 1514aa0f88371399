#pragma once

#include "core/EmbeddedData.h"

#include <juce_core/juce_core.h>

namespace utils
{
/** The whole text inside gzip data, decoded as UTF-8 unless it starts with a byte-order mark.
    Empty for empty data; damaged data gives what could be read before the damage. */
juce::String decompressGzipText (EmbeddedData data);
} // namespace utils
