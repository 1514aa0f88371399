#pragma once

#include <juce_core/juce_core.h>

/** Where the kit keeps its files: its own folder inside the host's user plug-in folder.
    None of these functions creates anything. */
namespace utils
{
/** The host's user plug-in folder: <user app data>/Avid/Sibelius/Plugins. */
juce::File getHostPluginFolder();
/** <host plug-in folder>/"(O) Orvanta Tools". */
juce::File getKitFolder();
/** <kit folder>/App/temp. */
juce::File getKitTempFolder();
/** <kit folder>/log. */
juce::File getKitLogFolder();
} // namespace utils
