#pragma once

#include <juce_core/juce_core.h>

/** A file path made short enough for a label: forward slashes, and when too long the first and
    last parts around "/.../", or the start of the path followed by "...". */
juce::String shortenPath (juce::String path, int maxLength);
