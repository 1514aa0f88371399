#pragma once

#include <juce_core/juce_core.h>

#include <initializer_list>

namespace gfx
{
/** The folder a file chooser opens in: the first candidate that is an existing folder, else the
    user's documents folder; never the kit's working folder, which means nothing to the user. */
juce::File chooserStartFolder (std::initializer_list<juce::File> candidates);

/** The folder of a file given by its full path; none for an empty or relative path. */
juce::File folderOfPath (const juce::String& path);
} // namespace gfx
